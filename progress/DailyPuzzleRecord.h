#pragma once
#include <cstdint>
#include <vector>

#include "progress/CalendarDate.h"

namespace platform {
class Log;
class Store;
}  // namespace platform

namespace progress {

class Coins;

// The level of the daily pool that a date plays, 1..poolSize: the same for every player on
// that date, never the same on two days in a row (with two or more levels), and each level
// once before any comes again. Throws std::invalid_argument for an empty pool.
std::int32_t dailyLevelFor(const CalendarDate& date, std::int32_t poolSize);

// The days on which the daily puzzle was solved, under "DailySolved" (dates in order,
// separated by ","), and what follows from them: whether today's is solved, the streak, the
// month's ticks. The streak is the run of days in a row ending at the last solved one; a
// missed day ends it.
//
// A clock set back never reopens a solved day: a last solved day after the clock's date
// counts as today, as the daily reward does with its start.
class DailyPuzzleRecord {
public:
    static constexpr std::int32_t kPayment = 25;

    // Heals a damaged record first (unreadable, repeated or unordered days), with one log line.
    DailyPuzzleRecord(platform::Store& store, platform::Log& log);

    // The daily puzzle's day: the clock's date, or the last solved day when that is later.
    CalendarDate today(const CalendarDate& clockDate) const;
    bool solvedToday(const CalendarDate& clockDate) const;
    // Days in a row up to today, or up to yesterday while today's is unsolved; else 0.
    std::int32_t streak(const CalendarDate& clockDate) const;
    // The solved days of the month that holds `date`, 1..31.
    std::vector<int> solvedDaysOfMonth(const CalendarDate& date) const;

    // Records today as solved and pays kPayment through the coins door, in one save; false,
    // with nothing written, when today's is already solved.
    bool solve(const CalendarDate& clockDate, Coins& coins);

private:
    platform::Store& store_;
    std::vector<CalendarDate> days_;  // ascending, no repeats
};

}  // namespace progress
