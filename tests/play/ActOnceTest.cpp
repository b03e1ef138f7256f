// The level-complete panel's ways on act once: two clicks queued in one frame, two fingers
// lifted together or one after the other, on one button or on two, move on by one level
// and pay a full bar's bonus once.
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"
#include "tests/play/LevelEndFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/DoubleClick.h"

namespace levelend_test {
namespace {

using testing_support::Clicks;

struct ActOnceCase {
    const char* what;
    const char* first;
    const char* second;
    Clicks clicks;
    int progressBefore;  // 80: this level fills the bar and the bonus flies first
    const char* screenAfter;
    int levelAfter;
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const ActOnceCase& c, std::ostream* os) { *os << c.what; }

class ActOnce : public LevelScreen, public ::testing::WithParamInterface<ActOnceCase> {
protected:
    void clickTwice(const ActOnceCase& c) {
        testing_support::clickTwice(hw, hw.screenPointOf(c.first), hw.screenPointOf(c.second), c.clicks);
    }
};

TEST_P(ActOnce, MovesOnByOneLevelAndPaysOnce) {
    const ActOnceCase& c = GetParam();
    hw.store.setInt("Progress", c.progressBefore);
    ledger("1-1");
    open(1, kCatAct, 1000);
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    const int bonus = c.progressBefore == 80 ? 50 : 0;
    ASSERT_EQ(coins(), 1000 + bonus);
    ASSERT_EQ(ledger(), "1-2");

    clickTwice(c);
    EXPECT_EQ(coinsFlying(), bonus > 0 ? 3 : 0) << "the bonus flies once";
    hw.stepSeconds(1.2f);  // the bonus flight, then the screen
    EXPECT_EQ(world().currentScreen(), c.screenAfter);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, c.levelAfter);
    EXPECT_EQ(ledger(), "1-2") << "level 2 is never skipped";
    EXPECT_EQ(stored("Level"), 1);
    EXPECT_EQ(coins(), 1000 + bonus);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, ActOnce,
    ::testing::Values(
        ActOnceCase{"next twice in a frame", "NextLevelBtn", "NextLevelBtn", Clicks::SameFrame, 0, "MainGamePlay", kStop},
        ActOnceCase{"next with two fingers", "NextLevelBtn", "NextLevelBtn", Clicks::TwoFingersTogether, 0, "MainGamePlay", kStop},
        ActOnceCase{"next, a second finger later", "NextLevelBtn", "NextLevelBtn", Clicks::SecondFingerLater, 0, "MainGamePlay", kStop},
        ActOnceCase{"next twice with the bonus", "NextLevelBtn", "NextLevelBtn", Clicks::SameFrame, 80, "MainGamePlay", kStop},
        ActOnceCase{"next then levels", "NextLevelBtn", "LevelsBtn", Clicks::TwoFingersTogether, 0, "MainGamePlay", kStop},
        ActOnceCase{"levels then next", "LevelsBtn", "NextLevelBtn", Clicks::SameFrame, 0, "levels", kStop},
        ActOnceCase{"levels twice with the bonus", "LevelsBtn", "LevelsBtn", Clicks::SecondFingerLater, 80, "levels", kStop},
        ActOnceCase{"replay twice", "ReplayBtn", "ReplayBtn", Clicks::SameFrame, 0, "MainGamePlay", kCatAct},
        ActOnceCase{"replay then next", "ReplayBtn", "NextLevelBtn", Clicks::TwoFingersTogether, 80, "MainGamePlay", kCatAct}),
    [](const ::testing::TestParamInfo<ActOnceCase>& param) {
        return testing_support::caseName(param.param.what);
    });

// The back key in the frame the bonus flight ends (its screen is asked for): the next level
// loaded for that screen stays whole.
TEST_F(LevelScreen, TheBackKeyAsTheBonusFlightEndsChangesNothing) {
    hw.store.setInt("Progress", 80);
    ledger("1-1");
    open(1, kCatAct, 1000);
    finishBySwiping();
    ASSERT_TRUE(bonusShown());
    hw.tap("NextLevelBtn");
    // Step up to the frame in which the flight asks for the next screen, with the back key
    // queued for each frame, as a player pressing it at that moment would.
    const engine::Ref<PuzzleController> old = PuzzleController::of(world());
    for (int frame = 0; frame < 120 && old.alive(); ++frame) {
        world().input().backKey();
        hw.step();
    }
    hw.step();  // the new screen starts
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, kStop);
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (std::vector<std::string>{"STOP", "POT", "TOP"}));
    EXPECT_FALSE(game().grid().allVisibleGrids.empty());
}

// Finishing the furthest level, then replaying it from its panel again and again: it
// counts the first time only.
TEST_F(LevelScreen, AReplayedLevelCountsOnce) {
    hw.store.setInt("Progress", 80);
    ledger("1-1");
    open(1, kCatAct, 1000);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        finishBySwiping();
        ASSERT_TRUE(panelShown());
        EXPECT_EQ(stored("Level"), 1);
        EXPECT_EQ(stored("experience"), 2);
        EXPECT_EQ(stored("DailyInteligence"), 2);
        EXPECT_EQ(coins(), 1050);
        EXPECT_EQ(ledger(), "1-2");
        hw.tap("ReplayBtn");
        hw.stepSeconds(1.2f);
        ASSERT_EQ(state::LevelChoice::of(world()).levelNumber, kCatAct);
    }
}

// A level file whose TOTAL promises more levels than it holds: "next" from its last real
// level finds nothing to load and changes nothing, however often it is pressed.
TEST_F(LevelScreen, NextPastTheLevelsOfTheFileChangesNothing) {
    std::string text = levelFixture("hint-levelend-levels.xml");
    const std::string total = "TOTAL=\"3\"";
    text.replace(text.find(total), total.size(), "TOTAL=\"5\"");
    hw.resources().setText("levels", text);
    ledger("1-3");
    hw.store.setString("Sfx", "On");
    engine::GameObject& reader = world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    state::DayTallies::of(world()).categoryNumber = 1;
    state::CategoryChoice::of(world()).categoryNumber = 1;
    state::CategoryLevels::of(world()).totalNo = LevelFile::getTotalLevels(world(), 1);
    LevelFile::loadLevel(world(), 1, kDog);
    hw.load("MainGamePlay");
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    ASSERT_EQ(ledger(), "1-4");
    expectErrors();
    for (int press = 0; press < 3; ++press) {
        hw.tap("NextLevelBtn");
        hw.step();
        EXPECT_EQ(ledger(), "1-4");
        EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, kDog);
        EXPECT_TRUE(panelShown()) << "the player can still go back to the levels";
    }
    EXPECT_TRUE(hw.logContains("has no element //LoadData/Cat_1/DATA/LVL_4"));
    hw.tap("LevelsBtn");
    hw.step();
    EXPECT_EQ(world().currentScreen(), "levels");
}

}  // namespace
}  // namespace levelend_test
