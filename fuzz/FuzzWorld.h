#pragma once
#include <filesystem>
#include <memory>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"

namespace fuzzing {

// A game world with headless services for the fuzzing entries: the game's registry, an
// in-memory store, a quiet log. Its state is its own (World::session), so an input in a new
// world cannot leak into the next, nor into another entry's world.
class FuzzWorld : public game::HeadlessServices {
public:
    explicit FuzzWorld(std::filesystem::path assetRoot);
    // On resources that outlive it, so that designs and pictures are read once per run.
    explicit FuzzWorld(engine::Resources& shared);

    engine::World& world() { return game_->world(); }
    engine::Resources& resources() { return *resources_; }
    // The game's registry, built once for the whole run.
    static const engine::Registry& registry() { return game::GameWorld::gameRegistry(); }

private:
    std::unique_ptr<engine::Resources> own_;
    engine::Resources* resources_;
    std::unique_ptr<game::GameWorld> game_;
};

}  // namespace fuzzing
