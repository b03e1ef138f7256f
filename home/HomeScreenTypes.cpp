/*
 * Publishes the home screen's components to the engine registry by tying text names to C++ member
 * pointers. Each add starts one type's entry, and the chained field and op calls extend it: fields
 * expose data members, ops expose callable methods. The compiler checks the member pointers but
 * not the texts, so a mistyped name still builds, and renaming a member in C++ leaves its
 * registered name as it was.
 */
#include "home/HomeScreenTypes.h"

#include "ads/WatchAdOffer.h"
#include "engine/Registry.h"
#include "home/CategoryButtonBuilder.h"
#include "home/CategoryButton.h"
#include "home/QuestBadge.h"
#include "home/HomeController.h"
#include "home/CategoryOpener.h"
#include "home/CategoryPlaces.h"
#include "home/ContinueButton.h"
#include "home/DailyPuzzleButton.h"
#include "sound/SoundSwitches.h"

void registerHomeScreenTypes(engine::Registry& r) {
    using B = HomeController;
    // QuestBadge's update is not listed as an op: it overrides a method of engine::Component and
    // is not a named operation.
    r.add<QuestBadge>("QuestBadge").field("panel", &QuestBadge::panel).field("badge", &QuestBadge::badge);
    // Kept in a variable because two helpers further down extend this same entry.
    auto home = r.add<B>("HomeController");
    // onRewardAdSuccess and onAdClosed are registered as operations too, although watchAdClicked
    // hands them over as member pointers and does not go through these names.
    home.field("settingsPanel", &B::settingsPanel)
        .field("categoryPanel", &B::categoryPanel)
        .field("dailyChallengePanel", &B::dailyChallengePanel)
        .field("exitDialog", &B::exitDialog)
        .field("freeCoinsPanel", &B::freeCoinsPanel)
        .field("confirmationPanel", &B::confirmationPanel)
        .field("notEnoughCoinsPanel", &B::notEnoughCoinsPanel)
        .field("exitYes", &B::exitYes)
        .field("exitNo", &B::exitNo)
        .field("exitYesSelected", &B::exitYesSelected)
        .field("exitYesUnselected", &B::exitYesUnselected)
        .field("todaySprite", &B::todaySprite)
        .field("coinsText", &B::coinsText)
        .field("dailyRewardPanel", &B::dailyRewardPanel)
        .field("dailyRewardButtons", &B::dailyRewardButtons)
        .field("dailyAchievementBtn", &B::dailyAchievementBtn)
        .field("categoryBtns", &B::categoryBtns)
        .field("extraWord", &B::extraWord)
        .field("experienceText", &B::experienceText)
        .op("layOutCategories", &B::layOutCategories)
        .op("categoryButtonClicked", &B::categoryButtonClicked)
        .op("unlockCategory", &B::unlockCategory)
        .op("layOutDailyReward", &B::layOutDailyReward)
        .op("collectReward", &B::collectReward)
        .op("layOutAchievements", &B::layOutAchievements)
        .op("claimReward", &B::claimReward)
        .op("settingsClicked", &B::settingsClicked)
        .op("openCategories", &B::openCategories)
        .op("dailyQuestClicked", &B::dailyQuestClicked)
        .op("closeClicked", &B::closeClicked)
        .op("closeNotEnoughCoins", &B::closeNotEnoughCoins)
        .op("closeConfirmation", &B::closeConfirmation)
        .op("yesClicked", &B::yesClicked)
        .op("noClicked", &B::noClicked)
        .op("rateUs", &B::rateUs)
        .op("musicClicked", &B::musicClicked)
        .op("sfxClicked", &B::sfxClicked)
        .op("addCoinsClicked", &B::addCoinsClicked)
        .op("watchAdClicked", &B::watchAdClicked)
        .op("closeWatchAd", &B::closeWatchAd)
        .op("onRewardAdSuccess", &B::onRewardAdSuccess)
        .op("onAdClosed", &B::onAdClosed);
    // The sound switch and watch-ad fields are added by helpers, so a HomeController field that
    // seems absent from the list above may be registered there.
    sound::addSwitchFields(home);
    addWatchAdFields(home);

    r.add<CategoryButton>("CategoryButton").op("buttonClicked", &CategoryButton::buttonClicked);

    r.add<CategoryButtonBuilder>("CategoryButtonBuilder")
        .field("panel", &CategoryButtonBuilder::panel)
        .field("btnPrefab", &CategoryButtonBuilder::btnPrefab)
        .field("content", &CategoryButtonBuilder::content)
        .field("scrollView", &CategoryButtonBuilder::scrollView)
        .field("buttonsPerRow", &CategoryButtonBuilder::buttonsPerRow)
        .op("addAllButtons", &CategoryButtonBuilder::addAllButtons);

    r.add<CategoryPlaces>("CategoryPlaces").field("grid", &CategoryPlaces::grid);
    // The operation's text starts with a capital while the method does not. The two spellings are
    // independent, so changing one does not change the other.
    r.add<DailyPuzzleButton>("DailyPuzzleButton")
        .field("badge", &DailyPuzzleButton::badge)
        .op("DailyPuzzleClicked", &DailyPuzzleButton::dailyPuzzleClicked);
    // Here too the text ContinueClicked and the method continueClicked differ in case, so a
    // case-sensitive search for one misses the other.
    r.add<ContinueButton>("ContinueButton")
        .field("place", &ContinueButton::place)
        .op("ContinueClicked", &ContinueButton::continueClicked);

    // HomeController also registers a categoryButtonClicked; the two stay apart because each is
    // added to its own type's entry and bound to its own class's method.
    r.add<CategoryOpener>("CategoryOpener")
        .op("categoryButtonClicked", &CategoryOpener::categoryButtonClicked)
        .op("gotoHome", &CategoryOpener::gotoHome);
}
