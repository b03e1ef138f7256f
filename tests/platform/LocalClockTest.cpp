/*
 * Tests the calendar type DateTime and the clocks that hand it out. The text form is checked
 * first, because the later tests build their dates through at(), which relies on parse(). Day
 * counts, elapsed seconds and plusSeconds() are then compared with fixed results around month
 * ends, leap days and the limits of years 0 to 9999. The last test covers a clock moved by hand
 * and, loosely, the machine's own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/LocalClock.h"

using platform::DateTime;

namespace {

// Throws on a bad date, so a typing slip in a test's table shows up as that and not as a wrong
// calendar result.
DateTime at(const std::string& text) {
    const auto t = DateTime::parse(text);
    if (!t) throw std::invalid_argument("test date does not parse: " + text);
    return *t;
}

}  // namespace

TEST(DateTimeText, FormatsWithLeadingZerosAndParsesBack) {
    const DateTime t{2026, 3, 7, 9, 5, 1};
    EXPECT_EQ(t.toText(), "2026-03-07T09:05:01");
    EXPECT_EQ(DateTime::parse(t.toText()), t);

    // The first and last dates that can be written in four-digit years, then leap days from the
    // divide-by-4 and the divide-by-400 rule.
    for (const DateTime& u : {DateTime{0, 1, 1, 0, 0, 0}, DateTime{9999, 12, 31, 23, 59, 59},
                              DateTime{2024, 2, 29, 12, 30, 45}, DateTime{2000, 2, 29, 0, 0, 0}}) {
        EXPECT_EQ(DateTime::parse(u.toText()), u) << u.toText();
    }
}

TEST(DateTimeText, RejectsEverythingButTheExactFormAndARealDate) {
    // Many rows have exactly the right length of 19 characters, so a length check alone cannot
    // reject them; each breaks a single rule about digits, separators or ranges.
    const char* bad[] = {
        "",
        "2026-03-07",                // no time
        "2026-03-07T09:05",          // no seconds
        "2026-03-07T09:05:01Z",      // zone suffix
        " 2026-03-07T09:05:01",      // leading blank
        "2026-03-07T09:05:01 ",      // trailing blank
        "2026-03-07 09:05:01",       // blank instead of T
        "2026-03-07t09:05:01",       // lower-case t
        "2026/03/07T09:05:01",       // other separators
        "2026-3-07T09:05:01x",       // one-digit month, right length
        "+026-03-07T09:05:01",       // sign
        "2026-03-0-T09:05:01",       // sign in the day
        "2026-03-07T09:05:1 ",       // blank inside a number
        "2026-13-01T00:00:00",       // month 13
        "2026-00-01T00:00:00",       // month 0
        "2026-01-00T00:00:00",       // day 0
        "2026-04-31T00:00:00",       // April has 30 days
        "2026-02-29T00:00:00",       // not a leap year
        "1900-02-29T00:00:00",       // century, not a leap year
        "2026-01-01T24:00:00",       // hour 24
        "2026-01-01T00:60:00",       // minute 60
        "2026-01-01T00:00:60",       // leap second
        "２０２６-01-01T00:00:00",   // full-width digits
        "2026-01-01T00:00:0\x01",
    };
    for (const char* text : bad) EXPECT_EQ(DateTime::parse(text), std::nullopt) << '"' << text << '"';
    // The explicit length keeps the zero byte in the string: 18 visible characters plus the byte
    // make 19. Passed as a plain C string it would end at 18 and fail for its length instead.
    EXPECT_EQ(DateTime::parse(std::string("2026-01-01T00:00:0\0", 19)), std::nullopt);
}

// Braces build a DateTime without any check, so impossible dates can exist as values and valid()
// is what tells them apart.
TEST(DateTimeText, ValidMatchesTheCalendar) {
    EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59}).valid());
    EXPECT_FALSE((DateTime{2023, 2, 29, 0, 0, 0}).valid());
    EXPECT_FALSE((DateTime{2026, 6, 31, 0, 0, 0}).valid());
    EXPECT_FALSE((DateTime{10000, 1, 1, 0, 0, 0}).valid());
    EXPECT_FALSE((DateTime{2026, 1, 1, -1, 0, 0}).valid());
}

TEST(DateTimeCalendar, DaysBetweenCountsCalendarDaysIgnoringTheTime) {
    struct Case {
        const char* from;
        const char* to;
        long days;
    };
    // The last row can be checked by hand: 1970 to 2026 is 56 years, 56 * 365 = 20440, plus 14
    // leap days from 1972 to 2024 makes 20454. The time of day plays no part, so one second across
    // midnight counts as a day.
    const Case cases[] = {
        {"2026-01-01T00:00:00", "2026-01-01T23:59:59", 0},
        {"2026-01-01T23:59:59", "2026-01-02T00:00:00", 1},   // one second, next date
        {"2026-01-02T00:00:00", "2026-01-01T23:59:59", -1},  // backwards is negative
        {"2026-01-31T12:00:00", "2026-02-01T12:00:00", 1},
        {"2026-02-28T12:00:00", "2026-03-01T12:00:00", 1},   // no Feb 29 in 2026
        {"2024-02-28T12:00:00", "2024-03-01T12:00:00", 2},   // leap year
        {"2100-02-28T00:00:00", "2100-03-01T00:00:00", 1},   // century: no leap day
        {"2000-02-28T00:00:00", "2000-03-01T00:00:00", 2},   // 400-year: leap day
        {"2025-12-31T23:00:00", "2026-01-01T01:00:00", 1},
        {"2024-01-01T00:00:00", "2025-01-01T00:00:00", 366},
        {"2025-01-01T00:00:00", "2026-01-01T00:00:00", 365},
        {"1970-01-01T00:00:00", "2026-01-01T00:00:00", 20454},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::daysBetween(at(c.from), at(c.to)), c.days) << c.from << " -> " << c.to;
}

// A DateTime carries no time zone, so each calendar day counts as 86400 seconds. The result is
// signed, negative when the second date is earlier.
TEST(DateTimeCalendar, SecondsBetweenIsTheElapsedTime) {
    EXPECT_EQ(DateTime::secondsBetween(at("2026-01-01T12:00:00"), at("2026-01-02T11:59:00")),
              24 * 3600 - 60);
    EXPECT_EQ(DateTime::secondsBetween(at("2024-02-28T00:00:00"), at("2024-03-01T00:00:00")),
              2 * 86400);
    EXPECT_EQ(DateTime::secondsBetween(at("2026-01-02T00:00:00"), at("2026-01-01T00:00:00")), -86400);
}

TEST(DateTimeCalendar, PlusSecondsCarriesThroughDaysMonthsAndYears) {
    struct Case {
        const char* start;
        long long seconds;
        const char* result;
    };
    // Negative amounts borrow backwards across the same borders. 365 days from the start of 2024
    // reach only December 31, because that year has 366. The last row undoes the 20454 days
    // counted in the daysBetween test.
    const Case cases[] = {
        {"2026-01-01T12:00:00", 0, "2026-01-01T12:00:00"},
        {"2026-01-01T12:00:59", 1, "2026-01-01T12:01:00"},
        {"2026-01-01T23:59:59", 1, "2026-01-02T00:00:00"},
        {"2026-01-31T23:59:59", 1, "2026-02-01T00:00:00"},
        {"2026-02-28T23:59:59", 1, "2026-03-01T00:00:00"},
        {"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
        {"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00"},
        {"2027-01-01T00:00:00", -1, "2026-12-31T23:59:59"},
        {"2024-03-01T00:00:00", -1, "2024-02-29T23:59:59"},
        {"2026-01-01T12:00:00", 24 * 3600, "2026-01-02T12:00:00"},
        {"2026-01-01T12:00:00", 24 * 3600 - 60, "2026-01-02T11:59:00"},
        {"2026-01-01T00:00:00", 365LL * 86400, "2027-01-01T00:00:00"},
        {"2024-01-01T00:00:00", 365LL * 86400, "2024-12-31T00:00:00"},
        {"2026-01-01T00:00:00", -20454LL * 86400, "1970-01-01T00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.start).plusSeconds(c.seconds).toText(), c.result)
            << c.start << " + " << c.seconds;
}

TEST(DateTimeCalendar, OutOfRangeAndInvalidDatesThrowInsteadOfWrapping) {
    EXPECT_THROW(at("9999-12-31T23:59:59").plusSeconds(1), std::out_of_range);
    EXPECT_THROW(at("0000-01-01T00:00:00").plusSeconds(-1), std::out_of_range);
    // Adding the extreme amounts directly would overflow a signed 64-bit number, which is
    // undefined in C++, so the range has to be checked without relying on the finished sum.
    EXPECT_THROW(at("2026-01-01T00:00:00").plusSeconds(LLONG_MAX), std::out_of_range);
    EXPECT_THROW(at("2026-01-01T00:00:00").plusSeconds(LLONG_MIN), std::out_of_range);
    // Built with braces because at() would refuse it. A bad starting date gives invalid_argument,
    // while a good date whose result leaves the years 0 to 9999 gives out_of_range.
    const DateTime invalid{2026, 2, 30, 0, 0, 0};
    EXPECT_THROW(invalid.plusSeconds(1), std::invalid_argument);
    EXPECT_THROW(DateTime::daysBetween(invalid, at("2026-01-01T00:00:00")), std::invalid_argument);
}

TEST(LocalClocks, ManualClockMovesByHandAndSystemClockGivesAValidDate) {
    platform::ManualLocalClock clock(at("2026-12-31T23:00:00"));
    clock.advanceSeconds(3600);
    EXPECT_EQ(clock.now().toText(), "2027-01-01T00:00:00");
    // set() may move the clock backwards, here by about seven months.
    clock.set(at("2026-06-01T08:00:00"));
    EXPECT_EQ(clock.now().toText(), "2026-06-01T08:00:00");

    // The time is read once, so all three checks look at the same moment. The year check assumes
    // the machine's own clock is set sensibly.
    const DateTime now = platform::SystemLocalClock().now();
    EXPECT_TRUE(now.valid()) << now.toText();
    EXPECT_GE(now.year, 2024);
    EXPECT_EQ(DateTime::parse(now.toText()), now);
}
