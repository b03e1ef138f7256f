#pragma once
#include <optional>
#include <string>

namespace platform {

// A local calendar date and time, to the second.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // "YYYY-MM-DDTHH:MM:SS"; parse accepts exactly that form and a valid date.
    std::string toText() const;
    static std::optional<DateTime> parse(const std::string& text);
    // Whole days from a to b (calendar days, ignoring the time of day).
    static long daysBetween(const DateTime& a, const DateTime& b);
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
