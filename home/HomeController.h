#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ads/WatchAdOffer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "sound/SoundSwitches.h"

namespace state {
struct DayTallies;
}
namespace engine {
class Image;
class TextLabel;
}  // namespace engine


// The home screen's controller: its start brings the saved keys up to date (first run, new
// reward day, defaults), then lays out the coin, extra-word and experience labels, the daily
// reward, the daily achievements and, 0.2 s later, the categories. It also answers every
// panel button of the screen and the back key. Its world reaches it as World::live<HomeController>().
//
// The current category and the working copies of the day's counters and of the progress
// value outlive the home screen: they are the world's (state::DayTallies).
//
// Member functions live in four files: HomeController.cpp (start-up and categories),
// HomeControllerDaily.cpp (daily reward and achievements), HomeControllerPanels.cpp (panels, exit
// dialog, store page, sound switches), HomeControllerWatchAd.cpp (coins for a watched video).
class HomeController : public engine::Component,
                       public sound::SwitchImages,
                       public WatchAdParts {
public:
    engine::ObjectRef settingsPanel;
    engine::ObjectRef categoryPanel;
    engine::ObjectRef dailyChallengePanel;
    engine::ObjectRef exitDialog;
    engine::ObjectRef freeCoinsPanel;  // hidden whenever the daily reward panel opens
    engine::ObjectRef confirmationPanel;  // child 3: its message label
    engine::ObjectRef notEnoughCoinsPanel;
    engine::Ref<engine::Image> exitYes;
    engine::Ref<engine::Image> exitNo;
    engine::PictureRef exitYesSelected;
    engine::PictureRef exitYesUnselected;
    engine::PictureRef todaySprite;  // the picture of today's day button
    engine::Ref<engine::TextLabel> coinsText;
    std::int32_t shownCoins = 0;  // the coin balance as last shown
    engine::ObjectRef dailyRewardPanel;
    std::vector<engine::ObjectRef> dailyRewardButtons;       // day 1 first
    std::vector<engine::ObjectRef> dailyAchievementBtn;  // one per claim flag
    std::vector<engine::ObjectRef> categoryBtns;         // in category order
    bool rewardAd = false;  // cleared when a watched video pays; nothing reads it
    std::int32_t clickedCategoryIndex = 0;  // position (from 0) of the category last clicked
    std::int32_t unlockValue = 0;         // cost of the category being unlocked
    engine::Ref<engine::TextLabel> extraWord;   // lifetime extra words
    engine::Ref<engine::TextLabel> experienceText;  // experience count
    std::vector<std::string> categoryName;      // filled when the screen starts

    // The 21 category names, in category order (category number = position + 1).
    static const std::vector<std::string>& categoryNames();
    // Today's reward day, 1 to the number of day buttons: "DailyReward_Day" within the week.
    std::int64_t rewardDayOfWeek() const;

    void onCreated() override;
    void start() override;
    // The back key opens and closes the exit dialog.
    void update() override;

    // --- categories (HomeController.cpp)
    void layOutCategories();
    void categoryButtonClicked(engine::ObjectRef cat);
    void unlockCategory();

    // --- daily reward and achievements (HomeControllerDaily.cpp)
    void layOutDailyReward();
    void collectReward(engine::ObjectRef collectBtn);
    void layOutAchievements();
    void claimReward(engine::ObjectRef parent);

    // --- panels, exit dialog, store page, switches (HomeControllerPanels.cpp)
    void settingsClicked();
    void openCategories();
    void dailyQuestClicked();
    void closeClicked();
    void closeNotEnoughCoins();
    void closeConfirmation();
    void yesClicked();
    void noClicked();
    void rateUs();
    void musicClicked();
    void sfxClicked();

    // --- coins for a watched video (HomeControllerWatchAd.cpp)
    void addCoinsClicked();
    void watchAdClicked();
    // The dialog's own close: unlike closeClicked it leaves the panel below it open (the
    // add-coins button is reachable over the categories and the daily panels).
    void closeWatchAd();
    // The ad service's answers to a shown video: closed after its impression, or not.
    void onRewardAdSuccess();
    void onAdClosed();

private:
    // The world's current category and day tallies.
    state::DayTallies& tallies() const;
    // Start-up steps of the daily parts (HomeControllerDaily.cpp).
    void storeAchievementTargets();
    void firstRunSetUp();
    void newDayCheck();
    void openDailyReward();
    // After Collect: the panel closes once its coins are in (a beat after the last lands).
    void closeRewardPanelSoon();
    engine::Routine closeRewardPanelAfter(float seconds);
    sound::SwitchImages switches() const { return *this; }
};
