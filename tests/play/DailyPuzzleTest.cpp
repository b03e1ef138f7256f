// The daily puzzle through the real home and puzzle designs: the date chooses the level, the
// solve pays once a day beside the solved day, the streak follows the days, the categories'
// ledger and counters stay as they were, and a damaged record heals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/MemoryStore.h"
#include "play/PuzzleParts.h"
#include "progress/CalendarDate.h"
#include "progress/SavedKeys.h"
#include "state/DailyChoice.h"
#include "state/LoadedLevel.h"
#include "tests/play/PuzzleFixture.h"
#include "tests/support/EarlierToday.h"

namespace {

namespace keys = progress::keys;

class DailyPuzzle : public puzzle_test::PuzzleScreen {
protected:
    void SetUp() override { hw.resources().setText("daily", testing_support::levelFixture("daily-pool.xml")); }

    // The home screen on the clock's day, with no panel over it.
    void home() {
        testing_support::seenEarlierToday(hw);
        hw.store.save();
        hw.load("HomeScreen");
        hw.stepSeconds(0.3f);
    }
    void openDaily() {
        home();
        hw.tap("DailyPuzzleBtn");
        hw.stepSeconds(1.0f);
    }
    // The level's letters in order (the wheel shuffles them), in this test's world or another.
    std::string letters() { return letters(world()); }
    static std::string letters(engine::World& w) {
        std::string out;
        for (const std::string& l : state::LoadedLevel::of(w).wheelLetters) out += l;
        std::sort(out.begin(), out.end());
        return out;
    }
    // Swipes every answer; `settle` lets the level's end run.
    void solve(bool settle = true) {
        std::vector<std::string> answers;
        for (const std::string& entry : state::LoadedLevel::of(world()).ansPos) answers.push_back(puzzle::answerWord(entry));
        for (const std::string& word : answers) {
            spell(word);
            hw.stepSeconds(0.05f);  // the word's check; its line clears while input is off
            if (word != answers.back()) hw.stepSeconds(0.4f);
        }
        if (settle) hw.stepSeconds(2.0f);
    }
    void nextDay(int days = 1) { hw.clock.advanceSeconds(86400LL * days); }
    bool badge() { return world().find("DailyPuzzleBadge").alive(); }
    std::string label(const char* name) {
        return puzzle::named(world(), name).requireComponent<engine::TextLabel>("label").text;
    }
};

TEST_F(DailyPuzzle, TheDateChoosesTheLevelTheSameForEveryPlayer) {
    std::vector<std::string> byDay;
    for (int day = 0; day < 3; ++day) {
        openDaily();
        EXPECT_TRUE(state::DailyChoice::of(world()).playing);
        EXPECT_EQ(state::DailyChoice::of(world()).day, progress::CalendarDate::of(hw.clock.now()).toText());
        EXPECT_EQ(label("LevelText"), "Daily puzzle");
        byDay.push_back(letters());
        nextDay();
    }
    EXPECT_NE(byDay.at(0), byDay.at(1));
    EXPECT_NE(byDay.at(1), byDay.at(2));
    // Another player, another store, on the first date.
    testing_support::HeadlessWorld other;
    other.resources().setText("daily", testing_support::levelFixture("daily-pool.xml"));
    testing_support::seenEarlierToday(other);
    other.load("HomeScreen");
    other.stepSeconds(0.3f);
    other.tap("DailyPuzzleBtn");
    other.stepSeconds(1.0f);
    EXPECT_EQ(letters(other.world()), byDay.at(0));
}

TEST_F(DailyPuzzle, PaysOnceADayAndLeavesTheCategoriesAsTheyWere) {
    home();
    hw.store.setInt(keys::Coins.name, 500);
    hw.store.save();
    const std::string ledger = hw.store.getString(keys::UnlockedLevels.name);
    const int level = hw.store.getInt(keys::Level.name), progress = hw.store.getInt(keys::Progress.name);
    EXPECT_TRUE(badge());
    hw.tap("DailyPuzzleBtn");
    hw.stepSeconds(1.0f);
    solve();
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), 525);
    EXPECT_EQ(hw.store.getString(keys::DailySolved.name), "2026-01-01");
    EXPECT_EQ(hw.store.unsaved(), 0);
    EXPECT_EQ(label("DailyStreakText"), "1-day streak");
    EXPECT_EQ(label("DailyNoteText"), "+25 coins");
    EXPECT_EQ(label("DailyMonthText"), "January 2026");
    EXPECT_TRUE(world().find("Day1").get("Day1").child(1).activeSelf()) << "today ticked";
    EXPECT_FALSE(world().find("Day2").get("Day2").child(1).activeSelf());
    EXPECT_EQ(hw.store.getString(keys::UnlockedLevels.name), ledger);
    EXPECT_EQ(hw.store.getInt(keys::Level.name), level);
    EXPECT_EQ(hw.store.getInt(keys::Progress.name), progress);
    EXPECT_FALSE(hw.store.hasKey(keys::experience.name));
    // Two fingers on Home, or a double tap: one way home.
    hw.pressAt(hw.screenPointOf("DailyHomeBtn"), 0);
    hw.pressAt(hw.screenPointOf("DailyHomeBtn"), 1);
    hw.step();
    hw.release(0);
    hw.release(1);
    hw.step(2);
    EXPECT_TRUE(world().find("HomeController").alive());
    EXPECT_FALSE(badge()) << "solved today";
    // Played again the same day: nothing more is paid.
    hw.tap("DailyPuzzleBtn");
    hw.stepSeconds(1.0f);
    solve();
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), 525);
    EXPECT_EQ(label("DailyNoteText"), "Solved already today");
}

// A game killed between the last answer and the pay: the day is not solved and nothing is
// paid; solved again after the restart, it pays once.
TEST_F(DailyPuzzle, AKillBeforeThePayPaysOnceAfterTheRestart) {
    openDaily();
    const int coins = hw.store.getInt(keys::Coins.name);
    solve(false);
    // What a kill now leaves: the saved store (the world's unsaved changes die with it).
    EXPECT_EQ(hw.store.unsaved(), 0);
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), coins);
    EXPECT_FALSE(hw.store.hasKey(keys::DailySolved.name));
    // The restart: the home screen made again on the same store.
    openDaily();
    solve();
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), coins + 25);
    openDaily();
    solve();
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), coins + 25);
}

TEST_F(DailyPuzzle, TheStreakCountsDaysInARowAndAMissedDayResetsIt) {
    struct Day {
        int after;  // days after the one before
        bool play;
        const char* streakShown;  // on the result panel; empty when not played
        bool badgeBefore;
    } days[] = {
        {0, true, "1-day streak", true},
        {1, true, "2-day streak", true},
        {1, true, "3-day streak", true},
        {2, true, "1-day streak", true},  // a day missed
        {1, true, "2-day streak", true},
    };
    int paid = 0;
    const int start = 500;
    hw.store.setInt(keys::Coins.name, start);
    for (const Day& d : days) {
        nextDay(d.after);
        SCOPED_TRACE(hw.clock.now().toText());
        home();
        EXPECT_EQ(badge(), d.badgeBefore);
        hw.tap("DailyPuzzleBtn");
        hw.stepSeconds(1.0f);
        solve();
        paid += 25;
        EXPECT_EQ(label("DailyStreakText"), d.streakShown);
        EXPECT_EQ(hw.store.getInt(keys::Coins.name), start + paid);
    }
}

TEST_F(DailyPuzzle, AClockSetBackNeverReopensASolvedDay) {
    openDaily();
    const std::string played = letters();
    solve();
    const int coins = hw.store.getInt(keys::Coins.name);
    hw.clock.set({2025, 12, 30, 9, 0, 0});
    home();
    EXPECT_FALSE(badge());
    hw.tap("DailyPuzzleBtn");
    hw.stepSeconds(1.0f);
    EXPECT_EQ(letters(), played) << "the last solved day counts as today";
    solve();
    EXPECT_EQ(hw.store.getInt(keys::Coins.name), coins);
}

TEST_F(DailyPuzzle, ADamagedRecordHealsAtTheHomeScreen) {
    expectErrors();  // the healing's log line
    hw.store.setString(keys::DailySolved.name, "junk,2025-12-31,2025-12-31");
    home();
    EXPECT_EQ(hw.store.getString(keys::DailySolved.name), "2025-12-31");
    EXPECT_TRUE(hw.logContains("DailySolved"));
    EXPECT_TRUE(badge());
    hw.tap("DailyPuzzleBtn");
    hw.stepSeconds(1.0f);
    solve();
    EXPECT_EQ(label("DailyStreakText"), "2-day streak");
}

TEST_F(DailyPuzzle, BackFromTheDailyPuzzleGoesHome) {
    openDaily();
    hw.tap("backBtn");
    hw.step(2);
    EXPECT_TRUE(world().find("HomeController").alive());
    EXPECT_TRUE(badge()) << "still unsolved";
}

}  // namespace
