// The level selection screen through its real design: buttons and locks from the shared
// fields, a level press loading the level and asking for the puzzle, locked presses and
// their dialog, the grid's cell sizes, and the ways home.
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/levels/LevelSelectionTest.h"

#include <string>

#include "content/LevelFile.h"
#include "engine/Input.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "home/CategoryOpener.h"
#include "levels/LevelOpener.h"
#include "levels/LevelSelection.h"
#include "play/PuzzleController.h"

namespace level_screen_test {
namespace {

// No shared field is set here, so this pins their starting values: 20 levels, the first ten open,
// category 1.
TEST_F(LevelScreen, BeforeAnyCategoryTwentyLevelsWithElevenToTwentyLockedAndCategoryOne) {
    open();
    EXPECT_EQ(buttons(), levels(1, 20));
    EXPECT_EQ(locked(), levels(11, 20));
    engine::GameObject& g = grid();
    for (std::size_t k = 0; k < g.childCount(); ++k) {
        const engine::GameObject& b = g.child(k);
        EXPECT_EQ(b.child(0).getComponent<engine::TextLabel>()->text, b.name());
        EXPECT_EQ(b.localScale().x, 1.0f);
    }
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(carry().loadingScreen->activeSelf());
    EXPECT_TRUE(sounds().empty()) << "the start's own hiding of the dialog is silent";
    EXPECT_EQ(object("CategoryName").getComponent<engine::TextLabel>()->text, "Word Baby");

    hw.tap("3");
    EXPECT_EQ(state::CategoryChoice::of(world()).categoryNumber, 1);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, 3);
    EXPECT_EQ(state::LoadedLevel::of(world()).wheelLetters, (Strings{"C", "A", "T"}));
    EXPECT_EQ(state::LoadedLevel::of(world()).ansPos, (Strings{"CAT#r3c2,r3c3,r3c4"}));
    // The small file writes category and level into each extra word, so C1L3 shows that level 3 of
    // category 1 was read.
    EXPECT_EQ(state::LoadedLevel::of(world()).extraWords, (Strings{"C1L3"}));
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(sounds(), (Strings{"click_v1"}));
}

TEST_F(LevelScreen, LocksFollowTheHighestUnlockedLevel) {
    // A level is locked when its number is above unlockedLevel: with 4 of 10 open, level 4 is open
    // and 5 to 10 are locked. Zero or a negative value locks level 1 as well, and a value past the
    // end locks nothing.
    const struct {
        std::int32_t total, unlocked;
        Strings locked;
    } cases[] = {
        {10, 4, levels(5, 10)},
        {20, 20, {}},     // the whole category open
        {20, 21, {}},     // the ledger past the category's end
        {5, 0, levels(1, 5)},
        {5, -3, levels(1, 5)},
        {0, 10, {}},
        {-4, 10, {}},     // no levels: no buttons
    };
    for (const auto& c : cases) {
        state::CategoryLevels::of(world()).totalNo = c.total;
        state::CategoryLevels::of(world()).unlockedLevel = c.unlocked;
        open();
        const std::string at = std::to_string(c.total) + " levels, unlocked " + std::to_string(c.unlocked);
        EXPECT_EQ(buttons(), levels(1, c.total)) << at;
        EXPECT_EQ(locked(), c.locked) << at;
    }
}

TEST_F(LevelScreen, AnOpenLevelOfTheCurrentCategoryIsLoadedIntoThePuzzle) {
    state::CategoryChoice::of(world()).categoryNumber = 2;
    state::CategoryLevels::of(world()).totalNo = 45;
    state::CategoryLevels::of(world()).unlockedLevel = 45;
    open();
    EXPECT_EQ(object("CategoryName").getComponent<engine::TextLabel>()->text, "Word Dude");
    // With 45 open levels the screen starts on 41-45. Two turns back, past 21-40, bring up 1-20,
    // where level 4 can be tapped.
    pager().previousPage();
    pager().previousPage();
    hw.step();
    hw.tap("4");
    EXPECT_EQ(state::CategoryChoice::of(world()).categoryNumber, 2);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, 4);
    EXPECT_EQ(state::LoadedLevel::of(world()).extraWords, (Strings{"C2L4"}));
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
}

// With three levels done, level 4 is next: done levels show the mint tile with a tick in the
// corner, the next one its own ringed tile with a white number drawn larger, later ones the
// grey padlock tile with the number still there to read.
TEST_F(LevelScreen, DoneNextAndLockedLevelsEachHaveTheirLook) {
    state::CategoryLevels::of(world()).totalNo = 10;
    state::CategoryLevels::of(world()).unlockedLevel = 4;
    open();
    hw.stepSeconds(0.5f);
    // The rows sit on the edges between the looks: the first and last done levels, the next one,
    // and the first and last locked ones.
    const struct {
        const char* level;
        const char* tile;
        const char* lockPicture;  // null: no lock shows
        engine::Color number;
        bool larger;
        bool tick;
    } cases[] = {
        {"1", "levels_done", nullptr, {0x1F / 255.0f, 0x5A / 255.0f, 0x35 / 255.0f, 1}, false, true},
        {"3", "levels_done", nullptr, {0x1F / 255.0f, 0x5A / 255.0f, 0x35 / 255.0f, 1}, false, true},
        {"4", "levels_current", nullptr, {1, 1, 1, 1}, true, false},
        {"5", "levels_button", "levels_locked_number", {0.42f, 0.40f, 0.58f, 1}, false, false},
        {"10", "levels_button", "levels_locked_number", {0.42f, 0.40f, 0.58f, 1}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level);
        engine::GameObject& b = object(c.level);
        ASSERT_NE(b.getComponent<engine::Image>()->picture, nullptr);
        EXPECT_EQ(b.getComponent<engine::Image>()->picture->name, c.tile);
        // The children go by position: 0 is the number, 1 the lock, 2 the tick. Reordering them in
        // the design breaks these checks and locked() in the fixture.
        engine::GameObject& lock = b.child(1);
        EXPECT_EQ(lock.activeSelf(), c.lockPicture != nullptr);
        if (c.lockPicture != nullptr) {
            EXPECT_EQ(lock.getComponent<engine::Image>()->picture->name, c.lockPicture);
        }
        const auto* number = b.child(0).getComponent<engine::TextLabel>();
        EXPECT_EQ(number->text, c.level) << "the number reads on every look";
        EXPECT_EQ(b.child(2).name(), "Tick");
        EXPECT_EQ(b.child(2).activeSelf(), c.tick);
        // The tolerance has room for a colour kept in 8-bit steps: 0.42 would become 107 / 255 =
        // 0.4196, and such rounding is off by at most half a step, about 0.00196.
        EXPECT_NEAR(number->color.r, c.number.r, 2e-3f);
        EXPECT_NEAR(number->color.g, c.number.g, 2e-3f);
        EXPECT_NEAR(number->color.b, c.number.b, 2e-3f);
        if (c.larger) {
            // The enlargement is in look().scale; localScale is a separate value, which the first
            // test expects to be 1.
            EXPECT_GT(b.look().scale, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(b.look().scale, 1.0f);
        }
    }
}

TEST_F(LevelScreen, ALockedLevelOpensTheDialogAndLoadsNothing) {
    state::CategoryLevels::of(world()).totalNo = 10;
    state::CategoryLevels::of(world()).unlockedLevel = 4;
    // A marker that loading a level would overwrite; finding it unchanged later shows that nothing
    // was read into the puzzle.
    state::LoadedLevel::of(world()).extraWords = {"before"};
    open();
    hw.tap("5");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, 5) << "the touched number stays, locked or not";
    EXPECT_EQ(state::CategoryChoice::of(world()).categoryNumber, 1);
    EXPECT_EQ(state::LoadedLevel::of(world()).extraWords, (Strings{"before"}));
    EXPECT_EQ(sounds(), (Strings{"click_v1", "click_v1"}));  // the press, then the dialog

    // The dialog's dim takes a touch meant for an open level below it.
    hw.tap("3");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(state::LoadedLevel::of(world()).extraWords, (Strings{"before"}));

    // Gives a late screen change half a second to show itself before the screen is checked.
    hw.stepSeconds(0.5f);
    EXPECT_EQ(world().currentScreen(), "levels");
    EXPECT_FALSE(requested("MainGamePlay"));
}

// Two fingers on level buttons lifted in one frame: the first finger's choice stands. An
// open level opens with its own number (not the second finger's), and a locked first choice
// shows its dialog without the second finger's level loading behind it.
TEST_F(LevelScreen, TwoFingersInOneFrameOpenTheFirstFingersChoiceOnly) {
    const struct {
        const char* first;
        const char* second;
        bool opens;
    } cases[] = {
        {"3", "5", true},   // open, then locked
        {"5", "3", false},  // locked, then open
        {"2", "3", true},   // open, then open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Each case gets its own world, because a case that opens a level leaves the puzzle screen
        // and a loaded level behind. The fixture's helpers work on hw, so the level file and the
        // screen are set up by hand.
        testing_support::HeadlessWorld w;
        state::CategoryLevels::of(w.world()).totalNo = 10;
        state::CategoryLevels::of(w.world()).unlockedLevel = 4;
        w.resources().setText("levels", smallLevelFile());
        w.load("levels");
        engine::Input& input = w.world().input();
        // Both fingers go down before one step and up before the next, so the two releases reach
        // the screen in the same frame, the first finger's sent first.
        input.pointerDown(0, w.screenPointOf(c.first));
        input.pointerDown(1, w.screenPointOf(c.second));
        w.step();
        input.pointerUp(0);
        input.pointerUp(1);
        w.step();
        const std::vector<std::string> loaded = LevelFile::lastRead(w.world()).rawLetters;
        w.stepSeconds(0.5f);
        EXPECT_EQ(w.world().currentScreen(), c.opens ? "MainGamePlay" : "levels");
        EXPECT_EQ(state::LevelChoice::of(w.world()).levelNumber, std::stoi(c.first));
        if (c.opens) {
            LevelFile::loadLevel(w.world(), 1, std::stoi(c.first));
            EXPECT_EQ(loaded, LevelFile::lastRead(w.world()).rawLetters) << "the level shown is the level numbered";
        } else {
            EXPECT_TRUE(w.world().live<LevelCarry>()->lockedLevelDialog->activeSelf());
        }
    }
}

TEST_F(LevelScreen, TheDialogClosesWithTwoClicksFromEitherButton) {
    // With level 1 the highest unlocked, level 2 is locked and brings up the dialog, while level 1
    // stays open for the tap that ends each round.
    state::CategoryLevels::of(world()).unlockedLevel = 1;
    for (const char* closer : {"CloseBtn", "OkBtn"}) {
        open();
        hw.tap("2");
        ASSERT_TRUE(dialogShown()) << closer;
        // Drops the sounds of opening the dialog, so the two clicks checked below belong to
        // closing it.
        hw.audio.events.clear();
        hw.tap(closer);
        EXPECT_FALSE(dialogShown()) << closer;
        EXPECT_EQ(sounds(), (Strings{"click_v1", "click_v1"})) << closer;
        // Level 1 lies on the page under the dialog, so reaching the puzzle shows that the dim no
        // longer takes touches. The next round needs open() to bring the level screen back.
        hw.tap("1");
        EXPECT_EQ(world().currentScreen(), "MainGamePlay") << closer << ": the levels answer again";
    }
}

TEST_F(LevelScreen, AnOpenLevelMissingFromTheFileStaysOnTheScreen) {
    state::CategoryLevels::of(world()).unlockedLevel = 20;  // category 1 of the small file ends at 12
    open();
    // Level 15 is within the unlocked 20, so the press gets past the lock and fails at the file,
    // which leaves the player on the level screen without a dialog.
    hw.tap("15");
    EXPECT_TRUE(hw.logContains("level file has no element //LoadData/Cat_1/DATA/LVL_15"));
    hw.step();
    EXPECT_EQ(world().currentScreen(), "levels");
    EXPECT_FALSE(dialogShown());
    // Level 12 is the last one category 1 holds, and opening it shows that the failed read did not
    // block later presses.
    hw.tap("12");
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
}

TEST_F(LevelScreen, BackKeyAndHomeButtonAskForTheHomeScreen) {
    const struct {
        const char* way;
        Strings sounds;
    } ways[] = {{"back key", {}}, {"HomeBtn", {"click_v1"}}};
    for (const auto& w : ways) {
        // requested() accepts a logged load attempt, so a line left from the round before would
        // pass this round without a new request.
        hw.log.clear();
        open();
        hw.audio.events.clear();
        if (std::string(w.way) == "back key") hw.back();
        else hw.tap(w.way);
        EXPECT_TRUE(requested("HomeScreen")) << w.way;
        EXPECT_EQ(sounds(), w.sounds) << w.way;
        if (world().currentScreen() == "levels") {
            // The home screen could not come: the overlay goes after a frame, so the
            // level screen stays usable.
            hw.step();
            EXPECT_FALSE(carry().loadingScreen->activeSelf()) << w.way;
        }
    }
}

TEST_F(LevelScreen, BackKeyWhileTheDialogIsOpenStillGoesHome) {
    state::CategoryLevels::of(world()).unlockedLevel = 1;
    open();
    hw.tap("2");
    ASSERT_TRUE(dialogShown());
    // The open dialog does not swallow the back key: one press asks for the home screen rather
    // than just closing the dialog.
    hw.back();
    EXPECT_TRUE(requested("HomeScreen"));
}

// Cell side = panel width / (buttons a row + 1); the same over again for the column gap and
// the left padding (rounded, halves to even); rows 100 apart.
TEST_F(LevelScreen, GridCellsComeFromThePanelWidth) {
    // For 1000 wide and four a row, the cell is 1000 / 5 = 200 and the gap and padding 200 / 5 =
    // 40. For 10 wide and one a row, the cell is 10 / 2 = 5 and the gap 5 / 2 = 2.5, whose padding
    // rounds to 2, while 3.5 rounds to 4.
    const struct {
        float panelWidth;
        std::int32_t perRow;
        float cell, gap, padding;
    } cases[] = {
        {1000, 4, 200, 40, 40},
        {960, 4, 192, 38.4f, 38},  // the shipped design
        {10, 1, 5, 2.5f, 2},       // halves go to the even neighbour
        {14, 1, 7, 3.5f, 4},
    };
    for (const auto& c : cases) {
        state::CategoryLevels::of(world()).totalNo = 3;
        hw.resources().setText("levels", smallLevelFile());
        // Loaded directly rather than through open(), so the panel width and buttonsPerRow can be
        // changed before the step in which the grid is laid out from them.
        world().loadScreenNow("levels");
        world().find("LevelPanel")->setSize({c.panelWidth, 1420});
        world().find("LevelSelection")->getComponent<LevelSelection>()->buttonsPerRow = c.perRow;
        hw.step();
        const std::string at = std::to_string(c.panelWidth) + " wide, " + std::to_string(c.perRow) + " a row";
        const auto* layout = grid().getComponent<engine::GridLayout>();
        EXPECT_FLOAT_EQ(layout->cellWidth, c.cell) << at;
        EXPECT_FLOAT_EQ(layout->cellHeight, c.cell) << at;
        EXPECT_FLOAT_EQ(layout->spacingX, c.gap) << at;
        EXPECT_FLOAT_EQ(layout->spacingY, 100) << at;
        EXPECT_FLOAT_EQ(layout->paddingLeft, c.padding) << at;
        const engine::GameObject& number = grid().child(0).child(0);
        EXPECT_FLOAT_EQ(number.size().x, c.cell) << at;
        EXPECT_FLOAT_EQ(number.size().y, c.cell) << at;
    }
}

TEST_F(LevelScreen, NoButtonsPerRowIsADesignErrorNotADivisionByZero) {
    // The cell is the panel width over buttonsPerRow + 1, so -1 would divide by zero and 0 would
    // give one cell as wide as the panel. Both are refused with a log line and no buttons.
    for (std::int32_t perRow : {0, -1}) {
        hw.log.clear();
        hw.resources().setText("levels", smallLevelFile());
        world().loadScreenNow("levels");
        world().find("LevelSelection")->getComponent<LevelSelection>()->buttonsPerRow = perRow;
        hw.step();
        EXPECT_TRUE(hw.logContains("noOfBtninHorizontal must be at least 1")) << perRow;
        EXPECT_TRUE(buttons().empty()) << perRow;
    }
}

TEST_F(LevelScreen, ABrokenLevelCountMakesABoundedNumberOfButtons) {
    // The largest 32-bit count: the grid stops at kMostButtons and the log names the count, while
    // paging still starts with 1-20.
    state::CategoryLevels::of(world()).totalNo = 2147483647;
    open();
    EXPECT_EQ(grid().childCount(), static_cast<std::size_t>(LevelSelection::kMostButtons));
    EXPECT_TRUE(hw.logContains("2147483647 levels are too many"));
    EXPECT_EQ(buttons(true), levels(1, 20));
}

TEST_F(LevelScreen, ACategoryTheFileDoesNotKnowKeepsTheDesignTitle) {
    // The small file knows categories 1 and 2. For 9 the title keeps the text from the design, and
    // the buttons still come from the CategoryLevels fields, here at their starting 20 levels.
    state::CategoryChoice::of(world()).categoryNumber = 9;
    open();
    EXPECT_EQ(object("CategoryName").getComponent<engine::TextLabel>()->text, "Levels");
    EXPECT_EQ(buttons(), levels(1, 20)) << "the buttons do not depend on the title";
}

}  // namespace
}  // namespace level_screen_test
