/*
 * Builds a game world on owned or borrowed resources; resources_ is set first either way, because
 * GameWorld is constructed from it.
 */
#include "fuzz/FuzzWorld.h"

namespace fuzzing {

FuzzWorld::FuzzWorld(std::filesystem::path assetRoot)
    : own_(std::make_unique<engine::Resources>(std::move(assetRoot))), resources_(own_.get()) {
    game_ = std::make_unique<game::GameWorld>(*resources_, bundle());
}

FuzzWorld::FuzzWorld(engine::Resources& shared) : resources_(&shared) {
    game_ = std::make_unique<game::GameWorld>(*resources_, bundle());
}

}  // namespace fuzzing
