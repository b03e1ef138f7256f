#include "screens/LVL_manager.h"

#include "content/Decimal.h"
#include "content/ReadXML.h"
#include "engine/World.h"
#include "screens/LevelCarry.h"
#include "screens/cat_selection.h"
#include "screens/levelSelectionHandler.h"
#include "sound/SFXController.h"

std::int32_t LVL_manager::lvl_no = 0;

void LVL_manager::OnMouseDown(engine::ObjectRef go) {
    SFXController::PlaySound("Click");
    // Set before the lock check on purpose: the locked dialog leaves the touched number.
    lvl_no = content::parseDecimal(go.get("level button").name(), "level button name");
    // No category opened yet in this run: the first one.
    if (cat_selection::cat_no == 0) cat_selection::cat_no = 1;
    if (lvl_no > levelSelectionHandler::unlockedLevel) {
        LevelCarry::instance.get("LevelCarry.instance").DialogVisiblity(true);
        return;
    }
    // A level the file lacks throws here, before the puzzle screen is asked for.
    ReadXML::loadLevel(cat_selection::cat_no, lvl_no);
    world().loadScreen("MainGamePlay");
}

void LVL_manager::reset() { lvl_no = 0; }
