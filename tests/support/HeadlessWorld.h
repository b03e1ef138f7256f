#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "platform/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SimulatedAdNetwork.h"

namespace testing_support {

// A whole game world without a window: real registry and designs, in-memory store,
// recording audio and app services, a hand-set clock, fixed frame steps, and the simulated
// ad network (it loads ads only when app.platformId is Android, as the game asks).
// Constructing one resets every class-level field of the game.
class HeadlessWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // extraTypes, when given, adds test-only component types to the world's registry.
    explicit HeadlessWorld(std::filesystem::path assetRoot = WW_ASSET_DIR,
                           const std::function<void(engine::Registry&)>& extraTypes = {});
    ~HeadlessWorld();

    engine::World& world() { return *world_; }
    engine::Resources& resources() { return resources_; }

    // Loads a screen at once and runs one frame, so that start hooks have run.
    void load(const std::string& screen);
    void step(int frames = 1, float dt = kFrame);
    void stepSeconds(float seconds, float dt = kFrame);

    // Finger at the screen position of the active object of that name; throws if none.
    engine::Vec2 screenPointOf(const std::string& objectName);
    void press(const std::string& objectName, int finger = 0);
    void dragTo(const std::string& objectName, int finger = 0);
    void pressAt(engine::Vec2 screen, int finger = 0);
    void dragAt(engine::Vec2 screen, int finger = 0);
    void release(int finger = 0);
    // Press and release on a button, one frame each.
    void tap(const std::string& objectName);
    void back();

    engine::DrawList drawList() { return world_->drawList(); }
    bool logContains(const std::string& fragment) const { return log.contains(fragment); }

    platform::CapturingLog log;
    platform::MemoryStore store;
    platform::Random random{1};
    platform::ManualLocalClock clock;
    platform::HeadlessAppServices app;
    platform::RecordingAudioOutput audio;
    // Polled before each step, as the app does.
    platform::SimulatedAdNetwork ads;

private:
    engine::Registry registry_;
    engine::Resources resources_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
