#include "home/HomeController.h"

#include <algorithm>
#include <string>

#include "content/CategoryNames.h"
#include "content/LevelFile.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeParts.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "sound/SoundEffects.h"
#include "sound/SoundSwitches.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"

namespace {
namespace keys = progress::keys;

// Children of a category button, by position.
constexpr std::size_t kCostLabel = 0;
constexpr std::size_t kLock = 1;
constexpr std::size_t kUnlockLabel = 2;
constexpr std::size_t kNameLabel = 3;
constexpr std::size_t kProgressLabel = 4;

constexpr float kCategoryLayoutDelay = 0.2f;
}  // namespace


const std::vector<std::string>& HomeController::categoryNames() {
    static const std::vector<std::string> names(kCategoryNames.begin(), kCategoryNames.end());
    return names;
}

state::DayTallies& HomeController::tallies() const { return state::DayTallies::of(world()); }

void HomeController::onCreated() { world().live<HomeController>() = refAs<HomeController>(); }

void HomeController::start() {
    platform::Store& store = world().store();

    for (const engine::ObjectRef* panel :
         {&settingsPanel, &categoryPanel, &exitDialog, &dailyChallengePanel, &watchAdDialog,
          &dailyRewardPanel, &noInternetNotice, &noVideoNotice, &watchAdOfferPanel})
        home::show(*panel, "a panel of HomeController", false);

    unlockValue = 0;
    categoryName = categoryNames();

    storeAchievementTargets();
    if (!store.hasKey(keys::DailyReward.name)) firstRunSetUp();
    // A damaged flag never makes something free: a category reads as locked (it can be
    // bought), an achievement as claimed (it cannot be paid twice).
    progress::healFlags(store, keys::UnlockedCategory.name, categoryNames().size(), progress::kFalse, world().log());
    progress::healFlags(store, keys::TodaysAchievement.name, dailyAchievementBtn.size(), progress::kTrue, world().log());
    tallies().progress = store.getInt(keys::Progress.name);

    progress::Coins::of(world()).startIfMissing(keys::Coins.initial);
    if (!store.hasKey(keys::Sfx.name)) store.setString(keys::Sfx.name, keys::Sfx.initial);
    if (!store.hasKey(keys::Music.name)) store.setString(keys::Music.name, keys::Music.initial);
    store.save();

    newDayCheck();
    if (store.getString(keys::TodaysReward.name) == progress::kFalse) openDailyReward();
    layOutAchievements();

    shownCoins = store.getInt(keys::Coins.name);
    coinsText.get("coinsText").text = std::to_string(shownCoins);
    sound::showSwitches(store, switches());
    extraWord.get("extraWord").text =
        std::to_string(store.getInt(keys::LifeTimeExtraWord.name)) + " \nExtra Words";
    experienceText.get("Experience").text = std::to_string(store.getInt(keys::experience.name));

    if (!store.hasKey(keys::UnlockedCategory.name)) {
        store.setString(keys::UnlockedCategory.name, keys::UnlockedCategory.initial);
        store.save();
    }
    callAfter(kCategoryLayoutDelay, "layOutCategories", [this] { layOutCategories(); });
}

void HomeController::layOutCategories() {
    platform::Store& store = world().store();
    LevelFile& reader = LevelFile::of(world());
    const std::vector<std::string> flags = progress::readFlags(store, keys::UnlockedCategory.name);
    for (std::size_t i = 0; i < categoryBtns.size(); ++i) {
        const engine::ObjectRef& button = categoryBtns[i];
        const char* what = "category button";
        if (home::categoryOpen(world(), flags, static_cast<std::int32_t>(i) + 1)) {
            home::childOf(button, kLock, what).setActive(false);
            home::childOf(button, kUnlockLabel, what).setActive(false);
            home::childOf(button, kProgressLabel, what).setActive(true);
            // Labels only: the category and level played come from the player's tap alone,
            // and this layout runs 0.2 s after the start, maybe in the frame of that tap.
            const std::int32_t cat = home::numberIn(button.get(what).name(), "category button name");
            const std::int32_t unlocked = UnlockLedger::unlockUpto(store, cat, world().log());
            const std::int32_t total = LevelFile::getTotalLevels(world(), cat);
            // After the category's last level has counted, the ledger names one past it.
            const std::int32_t shown = total >= 1 ? std::min(unlocked, total) : unlocked;
            home::labelOf(button, kProgressLabel, what).text = std::to_string(shown) + "/" + std::to_string(total);
        } else {
            home::childOf(button, kLock, what).setActive(true);
            home::childOf(button, kUnlockLabel, what).setActive(true);
            home::childOf(button, kProgressLabel, what).setActive(false);
        }
        home::labelOf(button, kNameLabel, what).text = categoryName.at(i);
        const std::string cost =
            std::to_string(reader.getCategoryCost(static_cast<std::int32_t>(i) + 1));
        home::labelOf(button, kCostLabel, what).text = cost;
        home::labelOf(button, kUnlockLabel, what).text = cost + " Coins to unlock.";
    }
}

void HomeController::categoryButtonClicked(engine::ObjectRef cat) {
    // A dialog about a category is open (a second finger lifted from another category):
    // the dialog stays about the first.
    if (confirmationPanel.get("Confirmation_Panel").activeSelf() ||
        notEnoughCoinsPanel.get("NotEnoughCoin").activeSelf())
        return;
    SoundEffects::playEffect(world(), "Click");
    platform::Store& store = world().store();
    const char* what = "category button";
    const std::int32_t number = home::numberIn(cat.get(what).name(), "category button name");
    if (number < 1) throw std::out_of_range("category button '" + cat.get(what).name() + "' names no category");
    const std::vector<std::string> flags = progress::readFlags(store, keys::UnlockedCategory.name);

    if (home::categoryOpen(world(), flags, number)) {
        clickedCategoryIndex = number - 1;
        tallies().categoryNumber = number;
        state::CategoryChoice::of(world()).categoryNumber = number;
        home::openCategory(world(), tallies().categoryNumber);
        return;
    }

    // The price comes from the level file, never from a label (which may still hold the
    // design's text before the category list is laid out). The balance may equal it.
    const std::int32_t price = LevelFile::of(world()).getCategoryCost(number);
    clickedCategoryIndex = number - 1;
    unlockValue = price;
    if (progress::Coins::of(world()).balance() >= unlockValue) {
        home::show(confirmationPanel, "Confirmation_Panel", true);
        home::labelOf(confirmationPanel, 3, "Confirmation_Panel").text =
            std::to_string(unlockValue) + " coins to unlock this category";
    } else {
        home::show(notEnoughCoinsPanel, "NotEnoughCoin", true);
    }
}

void HomeController::unlockCategory() {
    // Acts once, for the category the dialog was opened for: a second click (same frame,
    // second finger) finds the dialog closed.
    if (!confirmationPanel.get("Confirmation_Panel").activeSelf()) return;
    platform::Store& store = world().store();
    // Everything that can fail is worked out before the first write, so a broken flag list
    // or button list leaves the balance as it was.
    const std::size_t index = static_cast<std::size_t>(clickedCategoryIndex);
    const engine::ObjectRef& button = categoryBtns.at(index);
    // A flag damaged since the screen started reads as locked, as at a start, so that the
    // list written back with the unlock is whole.
    progress::healFlags(store, keys::UnlockedCategory.name, categoryNames().size(), progress::kFalse, world().log());
    std::vector<std::string> flags = progress::readFlags(store, keys::UnlockedCategory.name);
    home::show(confirmationPanel, "Confirmation_Panel", false);
    if (home::categoryOpen(world(), flags, static_cast<std::int32_t>(index) + 1)) return;  // already open: nothing to pay
    home::setFlag(flags, index);
    // The price checked again, from the level file, for the category confirmed.
    unlockValue = LevelFile::of(world()).getCategoryCost(static_cast<std::int32_t>(index) + 1);
    const bool paid = progress::Coins::of(world()).tryCharge(unlockValue, [&] {
        store.setString(keys::UnlockedCategory.name, progress::joinFlagsKeepingLength(flags));
    });
    if (!paid) {
        home::show(notEnoughCoinsPanel, "NotEnoughCoin", true);
        return;
    }
    shownCoins = progress::Coins::of(world()).balance();
    home::childOf(button, kLock, "category button").setActive(false);
    home::childOf(button, kUnlockLabel, "category button").setActive(false);
    coinsText.get("coinsText").text = std::to_string(shownCoins);
    layOutCategories();
}
