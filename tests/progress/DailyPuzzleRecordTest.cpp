/*
 * Checks which level a date gets, how calendar dates are read and counted, and how the saved list
 * of solved days yields the streak and a once-a-day payment. Dates are passed in as arguments, so
 * the results do not depend on the machine's clock. The record tests put a comma-separated list in
 * an in-memory store, build a DailyPuzzleRecord on it and compare its answers with the expected
 * ones, while a capturing log shows whether the list was accepted or healed. Healing happens in
 * the constructor, so the list must be stored before the record is built.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/Coins.h"
#include "progress/DailyPuzzleRecord.h"
#include "progress/SavedKeys.h"
#include "tests/support/CaseName.h"

namespace {

namespace keys = progress::keys;
using progress::CalendarDate;

constexpr CalendarDate kToday{2027, 1, 4};

TEST(DailyLevel, SameOnADateDifferentNextDayEveryLevelOncePerRound) {
    for (const std::int32_t pool : {2, 3, 7, 400, 401, 618, 1000}) {
        SCOPED_TRACE("pool of " + std::to_string(pool));
        std::set<std::int32_t> round;
        CalendarDate day{2026, 12, 20};
        // 0 lies below the lowest level, so the first day has nothing to clash with.
        std::int32_t yesterday = 0;
        for (std::int32_t n = 0; n < pool; ++n, day = day.plusDays(1)) {
            const std::int32_t level = progress::dailyLevelFor(day, pool);
            ASSERT_GE(level, 1);
            ASSERT_LE(level, pool);
            // A date built afresh from its parts must give the same level as one reached through
            // plusDays.
            ASSERT_EQ(level, progress::dailyLevelFor(CalendarDate{day.year, day.month, day.day}, pool));
            ASSERT_NE(level, yesterday) << day.toText();
            yesterday = level;
            round.insert(level);
        }
        // The levels all lie in 1 to pool, so pool different values in pool days mean that each
        // level came exactly once.
        EXPECT_EQ(round.size(), static_cast<std::size_t>(pool));
    }
    // A pool of one has only level 1 to give; a pool of zero has no level, which is an error.
    EXPECT_EQ(progress::dailyLevelFor(kToday, 1), 1);
    EXPECT_THROW(progress::dailyLevelFor(kToday, 0), std::invalid_argument);
}

TEST(CalendarDate, ReadsOnlyRealDatesAndKnowsItsMonth) {
    EXPECT_EQ(CalendarDate::parse("2027-01-04"), (CalendarDate{2027, 1, 4}));
    // Both the shape and the calendar count: "2027-1-4" lacks its zeros, "2027-02-30" has the
    // right shape but no such day, and text before or after the date is refused too.
    for (const char* bad : {"", "2027-1-4", "2027-02-30", "2027-01-04T00:00:00", "2027-13-01", " 2027-01-04"})
        EXPECT_FALSE(CalendarDate::parse(bad)) << bad;
    EXPECT_EQ((CalendarDate{2028, 2, 10}).daysInMonth(), 29);
    EXPECT_EQ((CalendarDate{2027, 2, 10}).daysInMonth(), 28);
    EXPECT_EQ((CalendarDate{2027, 12, 31}).daysInMonth(), 31);
    // Weekdays count from Monday as 0, so Friday is 4. The 20th is passed in to show that the
    // answer is for the first of the month.
    EXPECT_EQ((CalendarDate{2027, 1, 20}).firstWeekdayOfMonth(), 4) << "1 January 2027 is a Friday";
    EXPECT_EQ((CalendarDate{2026, 12, 31}).plusDays(1), (CalendarDate{2027, 1, 1}));
}

struct StreakCase {
    const char* what;
    const char* solved;  // "DailySolved"
    CalendarDate clock;
    bool solvedToday;
    std::int32_t streak;
    // The day the record works with. It is later than clock when the last solved day lies ahead of
    // the clock.
    CalendarDate today;
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.what; }

class DailyStreak : public ::testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreak, FollowsTheSolvedDays) {
    const StreakCase& c = GetParam();
    platform::MemoryStore store;
    store.setString(keys::DailySolved.name, c.solved);
    platform::CapturingLog log;
    const progress::DailyPuzzleRecord record(store, log);
    EXPECT_EQ(record.solvedToday(c.clock), c.solvedToday);
    EXPECT_EQ(record.streak(c.clock), c.streak);
    EXPECT_EQ(record.today(c.clock), c.today);
    EXPECT_TRUE(log.lines().empty());
}

// The streak counts back from today, or from yesterday while today is unsolved: with the 2nd and
// 3rd solved and the 4th open it is 2. In the gap row the 4th, 3rd and 2nd count and the missing
// 1st stops the run at 3. With the clock set back to the 1st, the solved 4th counts as today, so
// the streak is 2.
INSTANTIATE_TEST_SUITE_P(
    Daily, DailyStreak,
    ::testing::Values(
        StreakCase{"never solved", "", kToday, false, 0, kToday},
        StreakCase{"solved today", "2027-01-04", kToday, true, 1, kToday},
        StreakCase{"yesterday keeps the streak open", "2027-01-02,2027-01-03", kToday, false, 2, kToday},
        StreakCase{"a missed day ends it", "2027-01-01,2027-01-02", kToday, false, 0, kToday},
        StreakCase{"a gap inside breaks the run", "2026-12-30,2027-01-02,2027-01-03,2027-01-04", kToday, true,
                   3, kToday},
        StreakCase{"across the year's end", "2026-12-30,2026-12-31,2027-01-01", {2027, 1, 2}, false, 3,
                   {2027, 1, 2}},
        StreakCase{"a clock set back: the last day counts as today", "2027-01-03,2027-01-04", {2027, 1, 1}, true,
                   2, kToday},
        StreakCase{"a clock set back a day before solving", "2027-01-03", {2027, 1, 2}, true, 1,
                   {2027, 1, 3}}),
    [](const ::testing::TestParamInfo<StreakCase>& c) { return testing_support::caseName(c.param.what); });

// Solving walks through days: it pays once a day, adds the day in the same save, and a
// later day's solve continues or restarts the streak.
TEST(DailyPuzzleRecord, PaysOncePerDayAndCountsTheStreak) {
    platform::MemoryStore store;
    // Not saved here: the first step pays, and its save takes this balance along, which is why
    // unsaved() is 0 from then on.
    store.setInt(keys::Coins.name, 500);
    platform::CapturingLog log;
    progress::Coins coins(store);
    // streak is the value after the step. On the 2nd the record still takes the 6th, its last
    // solved day, as today, so nothing is paid and the streak stays 3.
    struct Step {
        CalendarDate clock;
        bool pays;
        std::int32_t streak;
    } steps[] = {
        {{2027, 1, 4}, true, 1},  {{2027, 1, 4}, false, 1},  // a second finger, a double tap
        {{2027, 1, 5}, true, 2},  {{2027, 1, 6}, true, 3},
        {{2027, 1, 2}, false, 3},                            // the clock set back
        {{2027, 1, 8}, true, 1},                             // the 7th missed
        {{2027, 1, 9}, true, 2},
    };
    std::int32_t paid = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock.toText());
        // Each step as after a restart: the record is read from the store again.
        progress::DailyPuzzleRecord record(store, log);
        const int saves = store.saves();
        EXPECT_EQ(record.solve(s.clock, coins), s.pays);
        EXPECT_EQ(store.saves() - saves, s.pays ? 1 : 0);
        EXPECT_EQ(store.unsaved(), 0);
        paid += s.pays ? progress::DailyPuzzleRecord::kPayment : 0;
        EXPECT_EQ(store.getInt(keys::Coins.name), 500 + paid);
        // Holds for the refused steps too, including the one with the clock set back, whose own
        // date was never solved.
        EXPECT_TRUE(record.solvedToday(s.clock));
        EXPECT_EQ(record.streak(s.clock), s.streak);
    }
    EXPECT_EQ(store.getString(keys::DailySolved.name), "2027-01-04,2027-01-05,2027-01-06,2027-01-08,2027-01-09");
    const progress::DailyPuzzleRecord record(store, log);
    // Only the year and month of the argument matter: the 31st is not a solved day, yet all five
    // January days come back.
    EXPECT_EQ(record.solvedDaysOfMonth({2027, 1, 31}), (std::vector<int>{4, 5, 6, 8, 9}));
    EXPECT_TRUE(record.solvedDaysOfMonth({2027, 2, 1}).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(DailyPuzzleRecord, ADamagedRecordKeepsItsReadableDaysInOrder) {
    // Healing drops what is not a real date, sorts the rest and removes repeats. A trailing comma
    // alone is damage as well, even though no day is lost.
    struct Case {
        const char* stored;
        const char* healed;
    } cases[] = {
        {"2027-01-04,junk", "2027-01-04"},
        {"2027-01-04,2027-01-02,2027-01-03", "2027-01-02,2027-01-03,2027-01-04"},
        {"2027-01-03,2027-01-03", "2027-01-03"},
        {",", ""},
        {"2027-02-30", ""},
        {"2027-01-03,", "2027-01-03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::MemoryStore store;
        store.setString(keys::DailySolved.name, c.stored);
        store.save();
        platform::CapturingLog log;
        const progress::DailyPuzzleRecord record(store, log);
        // Nothing but the constructor has run, so it both rewrites the list and saves it.
        EXPECT_EQ(store.getString(keys::DailySolved.name), c.healed);
        EXPECT_EQ(store.unsaved(), 0);
        // One line per damaged list, not one per bad entry.
        EXPECT_EQ(log.lines().size(), 1u);
        // Read again, the healed record is sound.
        platform::CapturingLog again;
        const progress::DailyPuzzleRecord reread(store, again);
        EXPECT_TRUE(again.lines().empty());
    }
}

}  // namespace
