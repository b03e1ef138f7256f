#pragma once
#include <functional>
#include <memory>

#include "engine/Registry.h"
#include "engine/World.h"

namespace engine {
class Resources;
}

namespace game {

// A world of the game, made the one way the program, the tests, the fuzzing entries and the
// benchmarks make it: a registry with every engine and game type (plus a test's own, when
// given), and the world built from one bundle of services. The state that outlives a screen
// is the world's own (World::session, World::live): worlds that live at the same time share
// none of it, and the making or end of one leaves the others as they are.
class GameWorld {
public:
    using ExtraTypes = std::function<void(engine::Registry&)>;

    GameWorld(engine::Resources& resources, const engine::Services& services,
              const ExtraTypes& extraTypes = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& world() { return *world_; }
    const engine::Registry& registry() const { return *registry_; }

    // Every engine and game type; built once, for every world without extra types.
    static const engine::Registry& gameRegistry();

private:
    std::unique_ptr<engine::Registry> ownRegistry_;  // only with extra types
    const engine::Registry* registry_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

}  // namespace game
