#include "levels/LVL_manager.h"

#include "common/Decimal.h"
#include "content/ReadXML.h"
#include "engine/World.h"
#include "levels/LevelCarry.h"
#include "shared/ScreenNames.h"
#include "sound/SFXController.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"

void LVL_manager::OnMouseDown(engine::ObjectRef go) {
    SFXController::PlaySound("Click");
    // Set before the lock check on purpose: the locked dialog leaves the touched number.
    lvl_no = common::parseDecimal(go.get("level button").name(), "level button name");
    // No category opened yet in this run: the first one.
    if (state::CategoryChoice::cat_no == 0) state::CategoryChoice::cat_no = 1;
    if (lvl_no > state::CategoryLevels::unlockedLevel) {
        LevelCarry::instance.get("LevelCarry.instance").DialogVisiblity(true);
        return;
    }
    // A level the file lacks throws here, before the puzzle screen is asked for.
    ReadXML::loadLevel(state::CategoryChoice::cat_no, lvl_no);
    world().loadScreen(screens::kPuzzle);
}
