/*
 * Resets six cross-screen state types, one call each, so a further type is reset only once it has
 * a line here.
 */
#include "state/StateTypes.h"

#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DailyChoice.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"

void resetCrossScreenState() {
    state::LevelChoice::reset();
    state::CategoryChoice::reset();
    state::CategoryLevels::reset();
    state::DayTallies::reset();
    state::LoadedLevel::reset();
    state::DailyChoice::reset();
}
