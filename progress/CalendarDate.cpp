/*
 * Converts between calendar days, day numbers counted from 1970-01-01 and "YYYY-MM-DD" text. The
 * calendar arithmetic is left to platform::DateTime, with each day taken as its midnight. Month
 * length and first weekday are both derived from day numbers.
 */
#include "progress/CalendarDate.h"

#include <cstdio>

namespace progress {

namespace {

constexpr long long kSecondsPerDay = 24LL * 60 * 60;
constexpr platform::DateTime kEpoch{1970, 1, 1, 0, 0, 0};

platform::DateTime midnight(const CalendarDate& date) { return {date.year, date.month, date.day, 0, 0, 0}; }

}  // namespace

CalendarDate CalendarDate::of(const platform::DateTime& moment) { return {moment.year, moment.month, moment.day}; }

long CalendarDate::dayNumber() const { return platform::DateTime::daysBetween(kEpoch, midnight(*this)); }

CalendarDate CalendarDate::fromDayNumber(long number) {
    return of(kEpoch.plusSeconds(static_cast<long long>(number) * kSecondsPerDay));
}

std::string CalendarDate::toText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDate> CalendarDate::parse(const std::string& text) {
    // The length check comes first because a time is appended before parsing; the date must fill
    // exactly ten characters by itself.
    if (text.size() != 10) return std::nullopt;
    const std::optional<platform::DateTime> moment = platform::DateTime::parse(text + "T00:00:00");
    if (!moment) return std::nullopt;
    return of(*moment);
}

int CalendarDate::daysInMonth() const {
    const CalendarDate first{year, month, 1};
    // December's next month is January of the following year.
    const CalendarDate next = month == 12 ? CalendarDate{year + 1, 1, 1} : CalendarDate{year, month + 1, 1};
    return static_cast<int>(next.dayNumber() - first.dayNumber());
}

int CalendarDate::firstWeekdayOfMonth() const {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const long number = CalendarDate{year, month, 1}.dayNumber();
    // Adding 7 lifts the negative remainder of a date before 1970. For February 1970 the number is
    // 31: 31 % 7 = 3, and (3 + 7 + 3) % 7 = 6, a Sunday.
    return static_cast<int>(((number % 7) + 7 + 3) % 7);
}

}  // namespace progress
