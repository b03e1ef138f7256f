#pragma once
#include <optional>
#include <string>

#include "platform/LocalClock.h"

namespace progress {

// A local calendar day, the unit of the daily puzzle and its streak. Saved as "YYYY-MM-DD".
struct CalendarDate {
    int year = 2000, month = 1, day = 1;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;

    static CalendarDate of(const platform::DateTime& moment);
    // Days since 1970-01-01; negative before it.
    long dayNumber() const;
    static CalendarDate fromDayNumber(long number);
    CalendarDate plusDays(long days) const { return fromDayNumber(dayNumber() + days); }

    std::string toText() const;
    // Exactly "YYYY-MM-DD" naming a real date, else nothing.
    static std::optional<CalendarDate> parse(const std::string& text);

    // Days in this date's month; the weekday of its first day, 0 for Monday.
    int daysInMonth() const;
    int firstWeekdayOfMonth() const;
};

}  // namespace progress
