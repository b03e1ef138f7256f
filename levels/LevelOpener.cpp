#include "levels/LevelOpener.h"

#include "common/Decimal.h"
#include "content/LevelFile.h"
#include "engine/World.h"
#include "levels/LevelCarry.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/LevelChoice.h"

void LevelOpener::levelClicked(engine::ObjectRef go) {
    // The first finger's choice stands: once a level is opening or the locked dialog is up
    // (two fingers lifted in one frame), another button does nothing, so the level's number
    // and the level loaded never part, and a locked level never loads.
    if (chosen_) return;
    if (const LevelCarry* carry = world().live<LevelCarry>().tryGet(); carry != nullptr) {
        const engine::GameObject* dialog = carry->lockedLevelDialog.tryGet();
        if (dialog != nullptr && dialog->activeSelf()) return;
    }
    SoundEffects::playEffect(world(), "Click");
    // Set before the lock check on purpose: the locked dialog leaves the touched number.
    std::int32_t& level = state::LevelChoice::of(world()).levelNumber;
    level = common::parseDecimal(go.get("level button").name(), "level button name");
    // No category opened yet in this world: the first one.
    std::int32_t& category = state::CategoryChoice::of(world()).categoryNumber;
    if (category == 0) category = 1;
    if (level > state::CategoryLevels::of(world()).unlockedLevel) {
        world().live<LevelCarry>().get("LevelCarry.instance").setDialogVisible(true);
        return;
    }
    // A level the file lacks throws here, before the puzzle screen is asked for.
    LevelFile::loadLevel(world(), category, level);
    chosen_ = true;
    world().loadScreen(screens::kPuzzle);
}
