// The home screen's payments and prices act once and on the right category: two clicks
// queued in one frame, two fingers lifted together or one after the other pay or charge
// once; a second category pressed while the first one's dialog opens does not take the
// dialog over; prices come from the level file; a damaged ledger locks nothing.
#include "content/LevelFile.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/DoubleClick.h"

namespace {

using home_test::HomeScreen;
using testing_support::Clicks;

struct PaymentCase {
    const char* what;
    const char* button;
    Clicks clicks;
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.what; }

class HomeActOnce : public HomeScreen, public ::testing::WithParamInterface<PaymentCase> {
protected:
    void returningPlayer(int coins, bool rewardWaiting) {
        seenEarlierToday(1, !rewardWaiting);
        store().setInt("Level", 3);  // the first quest is ready to claim
        store().setInt("Coins", coins);
        start();
    }
    void clickTwice(const std::string& name, Clicks clicks) {
        const engine::Vec2 at = hw.screenPointOf(name);
        testing_support::clickTwice(hw, at, at, clicks);
    }
    std::int32_t cost(int cat) { return LevelFile::of(world()).getCategoryCost(cat); }
};

TEST_P(HomeActOnce, PaysOrChargesOnce) {
    const PaymentCase& c = GetParam();
    const std::string button = c.button;
    returningPlayer(1000, button == "CollectBtn");
    int expected = 1000;
    if (button == "CollectBtn") {
        ASSERT_TRUE(shown(home().dailyRewardPanel));
        expected += std::stoi(childText(day(1), 2));
    } else if (button == "ClaimBtn") {
        hw.tap("DailyQuestBtn");
        expected += std::stoi(text("Reward"));
    } else {
        hw.tap("PlayBtn");
        hw.tap("2");
        ASSERT_TRUE(shown(home().confirmationPanel));
        expected -= cost(2);
    }
    clickTwice(button, c.clicks);
    hw.stepSeconds(1.5f);
    EXPECT_EQ(store().getInt("Coins"), expected);
    EXPECT_EQ(text("coinsText"), std::to_string(expected));
    EXPECT_EQ(store().unsaved(), 0);
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Home, HomeActOnce,
    ::testing::Values(PaymentCase{"collect twice in a frame", "CollectBtn", Clicks::SameFrame},
                      PaymentCase{"collect with two fingers", "CollectBtn", Clicks::TwoFingersTogether},
                      PaymentCase{"collect, a second finger later", "CollectBtn", Clicks::SecondFingerLater},
                      PaymentCase{"claim twice in a frame", "ClaimBtn", Clicks::SameFrame},
                      PaymentCase{"claim with two fingers", "ClaimBtn", Clicks::TwoFingersTogether},
                      PaymentCase{"claim, a second finger later", "ClaimBtn", Clicks::SecondFingerLater},
                      PaymentCase{"unlock twice in a frame", "UnlockBtn", Clicks::SameFrame},
                      PaymentCase{"unlock with two fingers", "UnlockBtn", Clicks::TwoFingersTogether},
                      PaymentCase{"unlock, a second finger later", "UnlockBtn", Clicks::SecondFingerLater}),
    [](const ::testing::TestParamInfo<PaymentCase>& param) {
        return testing_support::caseName(param.param.what);
    });

class HomeUnlock : public HomeScreen {
protected:
    void returningPlayer(int coins, const std::string& ledger = {}) {
        seenEarlierToday();
        store().setInt("Coins", coins);
        if (!ledger.empty()) store().setString("AllCatogery", ledger);
    }
    std::int32_t cost(int cat) { return LevelFile::of(world()).getCategoryCost(cat); }
    bool unlocked(int cat) {
        const std::string flags = store().getString("UnlockedCategory");
        std::size_t at = 0;
        for (int i = 1; i < cat; ++i) at = flags.find('#', at) + 1;
        return flags.compare(at, 5, "true#") == 0;
    }
};

// With 300 coins: one finger on category 2 (200), another on category 21 (675); the first
// lifts and opens category 2's dialog, the second lifts under it. The dialog stays category
// 2's, and unlocking pays 200 for category 2.
TEST_F(HomeUnlock, ASecondFingerCannotTakeOverTheDialog) {
    returningPlayer(300);
    start();
    hw.tap("PlayBtn");
    ASSERT_EQ(cost(2), 200);
    ASSERT_EQ(cost(21), 675);
    hw.press("2", 0);
    hw.press("21", 1);
    hw.release(0);
    ASSERT_TRUE(shown(home().confirmationPanel));
    hw.release(1);
    EXPECT_EQ(home().clickedCategoryIndex, 1);
    EXPECT_EQ(childText(home().confirmationPanel, 3), "200 coins to unlock this category");
    EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
    hw.tap("UnlockBtn");
    EXPECT_EQ(store().getInt("Coins"), 100);
    EXPECT_TRUE(unlocked(2));
    EXPECT_FALSE(unlocked(21));
    expectNoErrorLogged();
}

// Before the category list is laid out (0.2 s after the screen starts) the cards' labels
// still hold the design's text; the price is the level file's all the same.
TEST_F(HomeUnlock, APriceAskedForAtOnceIsTheLevelFilesPrice) {
    returningPlayer(1000);
    hw.load("HomeScreen");
    hw.tap("PlayBtn");
    hw.tap("3");
    ASSERT_TRUE(shown(home().confirmationPanel));
    EXPECT_EQ(childText(home().confirmationPanel, 3), std::to_string(cost(3)) + " coins to unlock this category");
    hw.tap("UnlockBtn");
    EXPECT_EQ(store().getInt("Coins"), 1000 - cost(3));
    EXPECT_GT(cost(3), 0);
}

// A balance that fell below the price after the dialog opened (a hint, a purchase in
// between) is checked again at the unlock: nothing is charged, the category stays locked.
TEST_F(HomeUnlock, ThePriceIsCheckedAgainAtTheUnlock) {
    returningPlayer(1000);
    start();
    hw.tap("PlayBtn");
    hw.tap("2");
    ASSERT_TRUE(shown(home().confirmationPanel));
    store().setInt("Coins", cost(2) - 1);
    hw.tap("UnlockBtn");
    EXPECT_EQ(store().getInt("Coins"), cost(2) - 1);
    EXPECT_FALSE(unlocked(2));
    EXPECT_TRUE(shown(home().notEnoughCoinsPanel));
}

// A flag damaged while the home screen is up (a broken write) reads as locked at the next
// unlock, as at a start: the list written back with the unlock is whole.
TEST_F(HomeUnlock, AFlagDamagedWhileTheScreenIsUpIsHealedByTheUnlock) {
    returningPlayer(1000);
    start();
    std::string flags = store().getString("UnlockedCategory");
    flags.replace(flags.find("false"), 5, "tru");  // category 2's flag
    store().setString("UnlockedCategory", flags);
    store().save();
    hw.tap("PlayBtn");
    hw.tap("3");
    hw.tap("UnlockBtn");
    EXPECT_TRUE(unlocked(3));
    EXPECT_FALSE(unlocked(2));
    EXPECT_EQ(store().getString("UnlockedCategory").find("tru#"), std::string::npos);
    EXPECT_EQ(store().getInt("Coins"), 1000 - cost(3));
    EXPECT_TRUE(hw.logContains("held damaged flags"));
}

// A damaged ledger entry reads as missing: category 1 opens at level 1, every locked card
// shows its price, and unlocking charges it.
TEST_F(HomeUnlock, ADamagedLedgerLocksNothingAndFreesNothing) {
    returningPlayer(1000, "1-x,2-1,3-1");
    start();
    EXPECT_TRUE(hw.logContains("\"1-x\""));
    EXPECT_EQ(store().getString("AllCatogery"), "2-1,3-1");
    EXPECT_EQ(childText(category(1), 4), "1/" + std::to_string(LevelFile::getTotalLevels(world(), 1)));
    for (int cat = 2; cat <= 21; ++cat)
        EXPECT_EQ(childText(category(cat), 2), std::to_string(cost(cat)) + " Coins to unlock.") << cat;
    hw.tap("PlayBtn");
    hw.tap("2");
    hw.tap("UnlockBtn");
    EXPECT_EQ(store().getInt("Coins"), 1000 - cost(2));
    hw.tap("1");
    hw.step();
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
}

}  // namespace
