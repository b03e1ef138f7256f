/*
 * Gives every caller in one world the same level choice.
 */
#include "state/LevelChoice.h"

#include "engine/World.h"

namespace state {

LevelChoice& LevelChoice::of(engine::World& world) { return world.session<LevelChoice>(); }

}  // namespace state
