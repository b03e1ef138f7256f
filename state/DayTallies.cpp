/*
 * Supplies the session's tallies and the starting claim flags, which are text, not booleans.
 */
#include "state/DayTallies.h"

#include "engine/World.h"

namespace state {

std::vector<std::string> DayTallies::fiveFalse() {
    return {"false", "false", "false", "false", "false"};
}

DayTallies& DayTallies::of(engine::World& world) { return world.session<DayTallies>(); }

}  // namespace state
