#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/FramePacer.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScreenFadeHold.h"
#include "app/ScriptRunner.h"
#include "engine/FrameRest.h"

union SDL_Event;

namespace app {

// The program: opens the window, wires the engine, the SDL backends and the game, and makes
// its frames, one step each, until the player (or a script, or --frames) ends it.
class App final : public FrameDriver, private ScriptHost {
public:
    using Clock = std::chrono::steady_clock;

    // startedAt: when the process started, for the first-frame time in the log.
    // What a second copy on the same store says, on screen and in the log, before it ends.
    static constexpr const char* kAlreadyRunning = "Wordwheel is already running with this progress";

    App(Options options, Clock::time_point startedAt);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window and the store, checks the game's files, loads the first screen and
    // makes its pictures and texts: a part per call (see FrameDriver).
    Start startPart() override;
    // 2 for a --start-level the level file does not have, like other bad options; else 1.
    int startExitCode() const override { return startExitCode_; }

    bool step() override;
    void rest() override;
    double restBeforeNextStep() override;
    // 0, or 1 when a script command could not be carried out or a screenshot could not be
    // written.
    int finish() override;
    void filesArrived() override;

private:
    // Seconds on the wall clock since the start.
    double wallSeconds() const;
    struct Parts;

    void screenshot(const std::string& file) override;
    void playSound(const std::string& clipName) override;
    void quit() override;
    void resizeWindow(int width, int height) override;
    std::optional<engine::Vec2> pointOf(const std::string& name) override;

    // ---- start-up steps, in order; false: start-up failed (the log says why)
    // The first two parts: the script and the window; the sound, the store, the services and
    // the world.
    bool openScriptAndWindow();
    bool openSoundStoreAndWorld(const std::filesystem::path& assets, const std::filesystem::path& levels);
    bool loadScript(std::optional<Script>& script);
    bool openWindow();
    // The store, where this run keeps its progress (ProgressPlace); false when another copy
    // holds it.
    bool openProgress();
    void makeServices();
    void makeWorld(const std::filesystem::path& assets, const std::filesystem::path& levels,
                   std::optional<Script> script);
    bool loadFirstScreen(const std::string& first, const std::filesystem::path& assets,
                         const std::filesystem::path& levels);
    void setFramePacing();

    // ---- a frame's steps, in order
    void stepWorld(double dt);
    // Prepares, draws and presents the frame, or leaves the one on screen and works out the
    // rest after it.
    void presentFrame();
    void recordFrame(std::uint64_t began);

    void handle(const SDL_Event& e);
    // The frame's draw list: the world's, the test ads on top.
    engine::DrawList frameList();
    void showWindowShape();
    // The window's current shape into the letterbox and the camera.
    void readWindowShape();
    void drawFrame(const engine::DrawList& list);
    // The start-up failure in the window, until the player closes it (one frame when the
    // run is automated, or in the browser, where the page shows it as its own text).
    void showStartError(const std::string& message);
    void writePendingShots();
    void makeRenderer();
    // A new screen (or window shape): its pictures, hidden panels' too, are asked for now;
    // the screen fade waits while they are made.
    void prepareScreen(const engine::DrawList& list, bool newScreen);
    // The id of the newest whole-frame picture among the list's overlays (a cross-fade), 0: none.
    static std::uint64_t newestWholeFrame(const engine::DrawList& list);
    void writeFrameTimes();
    // 0 while an ad moves on screen; else the seconds until the ad network's next event.
    double secondsUntilAdEvent() const;

    Options options_;
    Clock::time_point startedAt_;
    std::unique_ptr<Parts> parts_;
    std::vector<std::string> pendingShots_;
    int startExitCode_ = 1;
    int startPartsDone_ = 0;
    std::optional<Script> startScript_;  // read in the start's first part, run from its second
    Clock::time_point firstPrepareEnds_;  // the first screen's pictures are waited for until then
    bool quitRequested_ = false;
    bool failed_ = false;
    bool running_ = true;
    bool focused_ = true;
    bool hidden_ = false;
    std::uint64_t frames_ = 0;
    FramePacer pacer_;
    engine::FrameRest frameRest_;
    std::string drawnScreen_;  // the screen of the latest frame drawn
    std::string preparedScreen_;  // the screen whose pictures were last asked for
    ScreenFadeHold fadeHold_;     // the screen fade waits for them
    bool shapeChanged_ = false;   // the window's shape changed since its pictures were asked for
    // The latest cross-fade's picture (overlay id; 0: none yet), and whether what only the
    // frame before it drew goes after the next draw.
    std::uint64_t lastWholeFrame_ = 0;
    bool dropUnkeptAfterDraw_ = false;
    bool hiddenToPrepare_ = false;  // the hidden panels' pictures are asked for a frame later
    struct FrameTime {
        float ms = 0;
        std::string screen;
    };
    std::vector<FrameTime> frameTimes_;
    std::filesystem::path rasterFolder_;
    std::filesystem::path scratchFolder_;  // the store of a run that changes the rules, if any
};

}  // namespace app
