/*
 * Reaches the one set of level lists a world's session holds.
 */
#include "state/LoadedLevel.h"

#include "engine/World.h"

namespace state {

LoadedLevel& LoadedLevel::of(engine::World& world) { return world.session<LoadedLevel>(); }

}  // namespace state
