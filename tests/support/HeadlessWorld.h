#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"

namespace testing_support {

// A whole game world without a window: the real registry and designs, the headless
// services (in-memory store, recording audio and app services, a hand-set clock, the
// simulated ad network, which loads ads only when app.platformId is Android, as the game
// asks), fixed frame steps. Its game state is its own: worlds side by side share none.
class HeadlessWorld : public game::HeadlessServices {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Swaps services for the caller's before the world is built (see HeadlessServices).
    using Swaps = std::function<void(game::HeadlessServices&)>;

    // extraTypes, when given, adds test-only component types to the world's registry.
    explicit HeadlessWorld(std::filesystem::path assetRoot = WW_ASSET_DIR,
                           const game::GameWorld::ExtraTypes& extraTypes = {},
                           const Swaps& swaps = {});

    engine::World& world() { return game_->world(); }
    engine::Resources& resources() { return resources_; }

    // Loads a screen at once and runs one frame, so that start hooks have run.
    void load(const std::string& screen);
    // Frames, each after a poll of the ad network in use, as the app makes them.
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

    engine::DrawList drawList() { return world().drawList(); }
    bool logContains(const std::string& fragment) const { return log.contains(fragment); }

private:
    engine::Resources resources_;
    std::unique_ptr<game::GameWorld> game_;
};

}  // namespace testing_support
