#include "levels/LevelOpener.h"

#include "common/Decimal.h"
#include "content/LevelFile.h"
#include "engine/World.h"
#include "levels/LevelCarry.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"

void LevelOpener::OnMouseDown(engine::ObjectRef go) {
    SoundEffects::PlaySound("Click");
    // Set before the lock check on purpose: the locked dialog leaves the touched number.
    lvl_no = common::parseDecimal(go.get("level button").name(), "level button name");
    // No category opened yet in this run: the first one.
    if (state::CategoryChoice::cat_no == 0) state::CategoryChoice::cat_no = 1;
    if (lvl_no > state::CategoryLevels::unlockedLevel) {
        LevelCarry::instance.get("LevelCarry.instance").DialogVisiblity(true);
        return;
    }
    // A level the file lacks throws here, before the puzzle screen is asked for.
    LevelFile::loadLevel(state::CategoryChoice::cat_no, lvl_no);
    world().loadScreen(screens::kPuzzle);
}
