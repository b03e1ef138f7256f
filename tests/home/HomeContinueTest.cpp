// The home screen's Continue and the category sheet's completed counts, through the real design.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelFile.h"
#include "progress/SavedKeys.h"
#include "state/CategoryChoice.h"
#include "state/LevelChoice.h"
#include "tests/home/HomeFixture.h"

namespace {

namespace keys = progress::keys;

// Stores a player's progress first and starts the screen last, so that the screen comes up with
// it.
class HomeContinue : public home_test::HomeScreen {
protected:
    // A player seen earlier today with categories 1 to 3 open and the ledger given.
    void startWith(const std::string& ledger, const char* flags = "true#true#true#false#") {
        seenEarlierToday();
        // One flag per category in order, each ended by #; the default leaves category 4 locked.
        store().setString(keys::UnlockedCategory.name, flags);
        // The ledger holds category-level pairs split by commas: "1-5,2-1" puts category 1 at
        // level 5 and category 2 at level 1.
        store().setString(keys::UnlockedLevels.name, ledger);
        store().save();
        start();
    }
    // Totals come from the level content, so the expectations follow it when levels are added.
    int levelsOf(int cat) { return LevelFile::getTotalLevels(world(), cat); }
};

TEST_F(HomeContinue, NamesAndOpensTheFurthestLevelOfTheCategoryPlayedLast) {
    struct Case {
        const char* what;
        int last;  // 0: none stored
        std::string ledger;
        int category, level;  // what it names and opens; level 0: the category's last
        bool healed = false;
    } cases[] = {
        {"a first start", 0, "1-1,2-1,3-1", 1, 1},
        {"category 3 played last", 3, "1-5,2-1,3-7", 3, 7},
        {"category 1 again", 1, "1-5,2-1,3-7", 1, 5},
        {"a finished category opens its last level", 2, "1-5,2-999,3-7", 2, 0},
        {"a locked category reads as category 1", 4, "1-5,2-1,3-7,4-3", 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the puzzle, which records LastCategory; without clearing, that value
        // would leak into the next case.
        store().clear();
        if (c.last != 0) store().setInt(keys::LastCategory.name, c.last);
        startWith(c.ledger);
        // Level 0 in the table stands for the category's total, looked up here once the screen has
        // started.
        const int level = c.level != 0 ? c.level : levelsOf(c.category);
        EXPECT_EQ(text("ContinuePlace"),
                  HomeController::categoryNames().at(static_cast<std::size_t>(c.category - 1)) + " \xC2\xB7 Level " +
                      std::to_string(level));
        hw.tap("ContinueBtn");
        hw.step();
        EXPECT_TRUE(world().find("GameController").alive()) << "the puzzle screen is open";
        EXPECT_EQ(state::CategoryChoice::of(world()).categoryNumber, c.category);
        EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, level);
        // In the healed case the stored 4 must by now be replaced with 1.
        EXPECT_EQ(store().getInt(keys::LastCategory.name), c.category) << "the puzzle's start records it";
        if (c.healed) {
            EXPECT_TRUE(hw.logContains("LastCategory 4 names no open category"));
        } else {
            expectNoErrorLogged();
        }
    }
}

// The done count is one less than the ledger's level: 1-5 gives "4 done" and 3-1 gives "0 done".
// For 2-999, past the end, it stops at the category's total, which also brings the tick.
TEST_F(HomeContinue, TheSheetShowsEachOpenCategorysDoneCountAndATickWhenAllAreDone) {
    startWith("1-5,2-999,3-1");
    hw.tap("PlayBtn");
    hw.step();
    struct Card {
        const char* name;
        bool countShown;
        std::string count;
        bool tick;
    } cards[] = {
        {"1", true, "4 done", false},
        {"2", true, std::to_string(levelsOf(2)) + " done", true},
        {"3", true, "0 done", false},
        {"4", false, "", false},  // locked
    };
        for (const Card& c : cards) {
        SCOPED_TRACE(c.name);
        engine::GameObject& card = object(c.name);
        // Children 5 and 6 of a card are the count and the tick, found by position in the design.
        EXPECT_EQ(card.child(5).activeInHierarchy(), c.countShown);
        if (c.countShown) {
            // The text is compared only where the count shows; a locked card's hidden label may
            // hold anything.
            EXPECT_EQ(card.child(5).getComponent<engine::TextLabel>()->text, c.count);
        }
        EXPECT_EQ(card.child(6).activeInHierarchy(), c.tick);
    }
    expectNoErrorLogged();
}

}  // namespace
