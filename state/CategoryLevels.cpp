/*
 * Hands out the session's copy by reference, for reading and writing.
 */
#include "state/CategoryLevels.h"

#include "engine/World.h"

namespace state {

CategoryLevels& CategoryLevels::of(engine::World& world) { return world.session<CategoryLevels>(); }

}  // namespace state
