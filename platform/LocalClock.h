#pragma once
#include <optional>
#include <string>

namespace platform {

// A local calendar date and time, to the second.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // The years that the text form holds (four digits).
    static constexpr int kMinYear = 0, kMaxYear = 9999;

    // "YYYY-MM-DDTHH:MM:SS"; parse accepts exactly that form and a valid date (leap years
    // included, seconds 0..59), else nothing.
    std::string toText() const;
    static std::optional<DateTime> parse(const std::string& text);
    // A real calendar date in kMinYear..kMaxYear and a time of day.
    bool valid() const;
    // Whole days from a to b (calendar days, ignoring the time of day).
    // The calculations below throw std::invalid_argument for an invalid date.
    static long daysBetween(const DateTime& a, const DateTime& b);
    // Seconds from a to b: the elapsed time, for "24 hours or more have passed".
    static long long secondsBetween(const DateTime& a, const DateTime& b);
    // Carries through days, months and years; throws std::out_of_range past kMaxYear.
    DateTime plusSeconds(long long seconds) const;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime now() const = 0;
};

// The machine's local time.
class SystemLocalClock final : public LocalClock {
public:
    DateTime now() const override;
};

// A clock that tests (and automation runs) set and move by hand.
class ManualLocalClock final : public LocalClock {
public:
    explicit ManualLocalClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advanceSeconds(long long s) { now_ = now_.plusSeconds(s); }

private:
    DateTime now_;
};

}  // namespace platform
