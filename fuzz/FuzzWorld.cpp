#include "fuzz/FuzzWorld.h"

namespace fuzzing {

FuzzWorld::FuzzWorld(std::filesystem::path assetRoot) : resources_(std::move(assetRoot)) {
    game_ = std::make_unique<game::GameWorld>(resources_, bundle());
}

}  // namespace fuzzing
