/*
 * Returns the world's own session copy, so writes through it persist.
 */
#include "state/CategoryChoice.h"

#include "engine/World.h"

namespace state {

CategoryChoice& CategoryChoice::of(engine::World& world) { return world.session<CategoryChoice>(); }

}  // namespace state
