#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace app {

// The program: opens the window, wires the engine, the SDL backends and the game, and runs
// the frame loop until the player (or a script, or --frames) ends it.
class App final : private ScriptHost {
public:
    using Clock = std::chrono::steady_clock;

    // startedAt: when the process started, for the first-frame time in the log.
    App(Options options, Clock::time_point startedAt);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The exit code: 0, or 1 when start-up failed, a script command could not be carried
    // out or a screenshot could not be written.
    int run();

private:
    struct Parts;

    void screenshot(const std::string& file) override;
    void playSound(const std::string& clipName) override;
    void quit() override;
    std::optional<engine::Vec2> pointOf(const std::string& name) override;

    int loop();
    void drawFrame();
    void writePendingShots();

    Options options_;
    Clock::time_point startedAt_;
    std::unique_ptr<Parts> parts_;
    std::vector<std::string> pendingShots_;
    bool quitRequested_ = false;
    bool failed_ = false;
};

}  // namespace app
