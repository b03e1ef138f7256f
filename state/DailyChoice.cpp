/*
 * Fetches the daily choice from the world's session, shared by its screens.
 */
#include "state/DailyChoice.h"

#include "engine/World.h"

namespace state {

DailyChoice& DailyChoice::of(engine::World& world) { return world.session<DailyChoice>(); }

}  // namespace state
