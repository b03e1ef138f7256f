#include "home/ContinueButton.h"

#include <algorithm>
#include <string>

#include "content/LevelFile.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeController.h"
#include "home/HomeParts.h"
#include "platform/Store.h"
#include "progress/LastCategory.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "state/DayTallies.h"

std::int32_t ContinueButton::category() const {
    const auto count = static_cast<std::int32_t>(HomeController::categoryNames().size());
    return progress::lastCategory(world().store(), count, world().log());
}

void ContinueButton::start() {
    const std::int32_t cat = category();
    // As opening the category does: its ledger level, or its last once every level is done.
    const std::int32_t total = LevelFile::getTotalLevels(world(), cat);
    // Before the categories' layout has made the ledger, every category is at level 1; the
    // ledger is the layout's to make, after the coins.
    std::int32_t level = world().store().hasKey(progress::keys::UnlockedLevels.name)
                             ? UnlockLedger::unlockUpto(world().store(), cat, world().log())
                             : 1;
    if (total >= 1) level = std::min(level, total);
    place.get("ContinueButton.place").text =
        HomeController::categoryNames().at(static_cast<std::size_t>(cat - 1)) + " \xC2\xB7 Level " +
        std::to_string(level);
}

void ContinueButton::continueClicked() {
    SoundEffects::playEffect(world(), "Click");
    const std::int32_t cat = category();
    state::DayTallies::of(world()).categoryNumber = cat;
    state::CategoryChoice::of(world()).categoryNumber = cat;
    state::DailyChoice::of(world()).playing = false;
    home::openCategory(world(), cat);
}
