// The home screen's panel buttons, the sound switches, the exit dialog with the back key, and
// the store page.
#include <string>
#include <vector>

#include "shared/StorePage.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

// Checks the home screen's panels, switches and dialogs by calling the controller's operations or
// tapping the design's buttons, then reading panel flags, stored settings, pictures and recorded
// sounds. Each test begins on a started screen with today's reward collected, so no reward panel
// is open. The sound record is emptied after that start, so click counts cover only what the test
// itself does.
class HomePanels : public HomeScreen {
protected:
    void SetUp() override {
        seenEarlierToday();
        start();
        hw.audio.events.clear();
    }
    // Each comparison adds 1 for a click and 0 for any other recorded sound, so other effects
    // don't disturb the count.
    int clicks() const {
        int n = 0;
        for (const std::string& e : hw.audio.events) n += e == "play click_v1";
        return n;
    }
    // Reads each panel's own flag in the column order of the expectation table below. The list
    // here, the one in showAll() and the columns have to stay in step, or results land under the
    // wrong panel.
    std::vector<bool> panels() {
        HomeController& h = home();
        std::vector<bool> out;
        for (const engine::ObjectRef* p : {&h.settingsPanel, &h.categoryPanel, &h.dailyChallengePanel,
                                           &h.watchAdDialog, &h.dailyRewardPanel, &h.exitDialog,
                                           &h.confirmationPanel, &h.notEnoughCoinsPanel})
            out.push_back(p->get().activeSelf());
        return out;
    }
    // Opens the panels directly instead of through the controller, so a 0 afterwards can only come
    // from the operation under test.
    void showAll() {
        HomeController& h = home();
        for (engine::ObjectRef* p : {&h.settingsPanel, &h.categoryPanel, &h.dailyChallengePanel,
                                     &h.watchAdDialog, &h.dailyRewardPanel, &h.exitDialog,
                                     &h.confirmationPanel, &h.notEnoughCoinsPanel})
            p->get().setActive(true);
    }
};

TEST_F(HomePanels, EachButtonShowsAndHidesItsPanels) {
    //                 settings category quests watchAd reward exit confirm notEnough
    using P = std::vector<bool>;
    // With everything open beforehand, a 1 means the operation opened the panel or left it alone;
    // only a 0 shows that it acted. openCategories, for example, hides the quests, confirmation
    // and not-enough-coins panels, the 0s in columns 3, 7 and 8.
    struct Case {
        void (HomeController::*op)();
        P after;  // with every panel shown before
    };
    const std::vector<std::pair<const char*, Case>> cases = {
        {"settingsClicked", {&HomeController::settingsClicked, P{1, 1, 1, 1, 1, 1, 1, 1}}},
        {"openCategories", {&HomeController::openCategories, P{1, 1, 0, 1, 1, 1, 0, 0}}},
        {"dailyQuestClicked", {&HomeController::dailyQuestClicked, P{1, 1, 1, 1, 1, 1, 1, 1}}},
        {"closeClicked", {&HomeController::closeClicked, P{0, 0, 0, 0, 0, 0, 1, 1}}},
        {"closeNotEnoughCoins", {&HomeController::closeNotEnoughCoins, P{1, 1, 1, 1, 1, 1, 1, 0}}},
        {"closeConfirmation", {&HomeController::closeConfirmation, P{1, 1, 1, 1, 1, 1, 0, 1}}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        // Repeated for each case because the operation before may have hidden panels; without it
        // those 0s would carry over into the next row.
        showAll();
        const int before = clicks();
        (home().*c.op)();
        EXPECT_EQ(panels(), c.after);
        EXPECT_EQ(clicks(), before + 1);
    }
    // From a closed screen, the openers show only their own panel.
    home().closeClicked();
    // closeClicked leaves the last two columns open, as its row above shows, so these two calls
    // are needed before all eight panels are closed.
    home().closeConfirmation();
    home().closeNotEnoughCoins();
    home().settingsClicked();
    EXPECT_EQ(panels(), (P{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HomePanels, DesignButtonsReachTheirOperations) {
    hw.tap("SettingsBtn");
    EXPECT_TRUE(shown(home().settingsPanel));
    hw.tap("CloseBtn");
    EXPECT_FALSE(shown(home().settingsPanel));
    hw.tap("DailyQuestBtn");
    EXPECT_TRUE(shown(home().dailyChallengePanel));
    hw.tap("CloseBtn");
    hw.tap("PlayBtn");
    EXPECT_TRUE(shown(home().categoryPanel));
    hw.tap("BackBtn");
    EXPECT_FALSE(shown(home().categoryPanel));
    // One click for each of the six taps: settings, close, quests, close, play and back.
    EXPECT_EQ(clicks(), 6);
    expectNoErrorLogged();
}

TEST_F(HomePanels, SoundSwitchesToggleTheirSettings) {
    hw.tap("SettingsBtn");
    hw.tap("MusicSwitch");
    EXPECT_EQ(store().getString("Music"), "Off");
    EXPECT_EQ(pictureOf("MusicSwitch"), "music_off");
    hw.tap("MusicSwitch");
    EXPECT_EQ(store().getString("Music"), "On");
    EXPECT_EQ(pictureOf("MusicSwitch"), "music_on");

    // Counted afresh here so that whatever the settings and music taps played doesn't matter.
    const int before = clicks();
    hw.tap("SfxSwitch");  // the click is heard before the effects go off
    EXPECT_EQ(store().getString("Sfx"), "Off");
    EXPECT_EQ(pictureOf("SfxSwitch"), "sfx_off");
    EXPECT_EQ(clicks(), before + 1);
    hw.tap("SfxSwitch");  // and turning them on is silent
    EXPECT_EQ(store().getString("Sfx"), "On");
    EXPECT_EQ(pictureOf("SfxSwitch"), "sfx_on");
    EXPECT_EQ(clicks(), before + 1);
    // Nothing is left waiting to be saved after the four switch taps, so the settings would
    // survive the game being closed here.
    EXPECT_EQ(store().unsaved(), 0);
}

TEST_F(HomePanels, BackKeyTogglesTheExitDialog) {
    hw.back();
    EXPECT_TRUE(shown(home().exitDialog));
    EXPECT_EQ(pictureOf("ExitYes"), "home_exit_off");
    EXPECT_EQ(pictureOf("ExitNo"), "home_exit_off");
    hw.back();
    EXPECT_FALSE(shown(home().exitDialog));
    // Closing the dialog with the back key counts as staying: only the tap on ExitYes further down
    // asks the app to quit.
    EXPECT_EQ(hw.app.quitRequests, 0);

    // "No" hides it, and its picture turns over.
    hw.back();
    hw.tap("ExitNo");
    EXPECT_FALSE(shown(home().exitDialog));
    // The picture can be read although the dialog is closed, because the fixture's look-up also
    // finds hidden objects.
    EXPECT_EQ(pictureOf("ExitNo"), "home_exit_on");
    // Each time the back key shows it, both buttons start not selected.
    hw.back();
    EXPECT_EQ(pictureOf("ExitNo"), "home_exit_off");
    hw.tap("ExitYes");
    EXPECT_EQ(hw.app.quitRequests, 1);
    EXPECT_EQ(pictureOf("ExitYes"), "home_exit_on");
    expectNoErrorLogged();
}

TEST_F(HomePanels, BackKeyOverTheSettingsLeavesThemOpen) {
    hw.tap("SettingsBtn");
    // The back key acts on the exit dialog alone: two presses open and close it, and the settings
    // panel keeps its state through both.
    hw.back();
    EXPECT_TRUE(shown(home().exitDialog));
    EXPECT_TRUE(shown(home().settingsPanel));
    hw.back();
    EXPECT_FALSE(shown(home().exitDialog));
    EXPECT_TRUE(shown(home().settingsPanel));
}

TEST_F(HomePanels, RateButtonOpensTheStorePage) {
    hw.tap("RateBtn");
    // Compares the whole list, so a second page opened by the same tap would fail as well as a
    // wrong address.
    EXPECT_EQ(hw.app.openedUrls, (std::vector<std::string>{store_page::kStoreListingUrl}));
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
