/*
 * Checks, parses, prints and shifts calendar times, and reads the system's local time. The
 * arithmetic turns a date into a day number counted from 1970-01-01 with daysFromCivil(), adds the
 * time of day as seconds, and comes back through civilFromDays(). No time zone enters it: each day
 * has 86400 seconds, so daylight-saving changes do not show in differences. The operations that
 * calculate reject invalid values first, since the helpers do not check.
 */
#include "platform/LocalClock.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace platform {

namespace {

constexpr long long kSecondsPerDay = 86400;

bool isLeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(long long year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

bool isValid(const DateTime& t) {
    // The month is tested before daysInMonth() is called: && stops at the first false, and a bad
    // month would index outside its table.
    return t.year >= DateTime::kMinYear && t.year <= DateTime::kMaxYear && t.month >= 1 &&
           t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 &&
           t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

void requireValid(const DateTime& t) {
    if (!isValid(t)) throw std::invalid_argument("invalid date and time: " + t.toText());
}

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil algorithm).
long long daysFromCivil(long long y, long long m, long long d) {
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day falls at its end.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too, where plain division would round towards zero: year -1
    // gives era -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day within the March-based year, from 0: 1 March gives 0 and 1 January gives 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    long long year;
    int month, day;
};

Civil civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of an era, doe 146096, gives
    // 145999 / 365 = 399 and not 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0: doy 306 gives 10, which becomes January, and the day comes
    // out as 1.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), static_cast<int>(m), static_cast<int>(d)};
}

long long secondsSinceEpoch(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL +
           t.minute * 60LL + t.second;
}

// Reads exactly `count` decimal digits at `pos`; no signs, no blanks.
std::optional<int> digits(const std::string& text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9') return std::nullopt;
        // The callers ask for at most four digits, so value cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string DateTime::toText() const {
    char buffer[64];
    // Also called for invalid values in error texts; snprintf cuts at the buffer's end, however
    // wide the fields are.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

bool DateTime::valid() const { return isValid(*this); }

std::optional<DateTime> DateTime::parse(const std::string& text) {
    // "YYYY-MM-DDTHH:MM:SS": 19 characters, separators at fixed places.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2),
               h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    const DateTime t{*y, *mo, *d, *h, *mi, *s};
    // Digits in the right places are not enough: 2023-02-30T00:00:00 fails here.
    if (!isValid(t)) return std::nullopt;
    return t;
}

long DateTime::daysBetween(const DateTime& a, const DateTime& b) {
    requireValid(a);
    requireValid(b);
    // Only the dates count: 23:59 to 00:01 the next day is 1, and an earlier b gives a negative
    // result.
    return static_cast<long>(daysFromCivil(b.year, b.month, b.day) -
                             daysFromCivil(a.year, a.month, a.day));
}

long long DateTime::secondsBetween(const DateTime& a, const DateTime& b) {
    requireValid(a);
    requireValid(b);
    return secondsSinceEpoch(b) - secondsSinceEpoch(a);
}

DateTime DateTime::plusSeconds(long long seconds) const {
    requireValid(*this);
    // Both ends of the representable years are a few hundred billion seconds apart, so a
    // larger step can only leave the range; checking first keeps the sum from overflowing.
    constexpr long long kSpan = 400LL * 366 * kSecondsPerDay * 26;
    if (seconds > kSpan || seconds < -kSpan)
        throw std::out_of_range("date and time out of range: " + toText() + " plus " +
                                std::to_string(seconds) + " s");
    const long long total = secondsSinceEpoch(*this) + seconds;
    long long days = total / kSecondsPerDay;
    long long rest = total % kSecondsPerDay;
    // Division rounds towards zero, so before 1970 the rest can be negative: total -1 gives day 0
    // and rest -1, corrected to day -1 and rest 86399, which is 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const Civil c = civilFromDays(days);
    // A step within kSpan can still leave the range; the year is tested before it is narrowed to
    // int.
    if (c.year < kMinYear || c.year > kMaxYear)
        throw std::out_of_range("date and time out of range: " + toText() + " plus " +
                                std::to_string(seconds) + " s");
    return DateTime{static_cast<int>(c.year), c.month, c.day, static_cast<int>(rest / 3600),
                    static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

DateTime SystemLocalClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the tm given here, not a static one shared between callers.
    if (localtime_r(&t, &local) == nullptr) throw std::runtime_error("local time unavailable");
    // A leap second reads as :60; the game's texts only know 0..59.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace platform
