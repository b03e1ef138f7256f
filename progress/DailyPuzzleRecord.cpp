/*
 * Picks the daily level for a date and keeps the list of solved days. The constructor loads the
 * list and puts it in ascending order without repeats; the queries rely on that, taking the last
 * entry as the latest solved day. Solving appends a day and pays for it through the Coins door in
 * the same save.
 */
#include "progress/DailyPuzzleRecord.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kKey = keys::DailySolved.name;

// A step through the pool that is coprime with its size, so that the walk visits every
// level once per round, and near its golden section, so that neighbouring days lie far apart.
std::int64_t strideFor(std::int64_t poolSize) {
    // A pool of 10 starts at 6, which shares the factor 2 with 10, and moves on to 7. The lower
    // bound of 1 serves tiny pools, where the division gives 0.
    std::int64_t stride = std::max<std::int64_t>(1, poolSize * 618 / 1000);
    while (std::gcd(stride, poolSize) != 1) ++stride;
    return stride;
}

std::string join(const std::vector<CalendarDate>& days) {
    std::string text;
    for (const CalendarDate& day : days) {
        if (!text.empty()) text += ',';
        text += day.toText();
    }
    return text;
}

}  // namespace

std::int32_t dailyLevelFor(const CalendarDate& date, std::int32_t poolSize) {
    if (poolSize < 1) throw std::invalid_argument("the daily pool holds no level");
    const std::int64_t size = poolSize;
    // The day is reduced first to keep the product small. With a pool of 10 and stride 7, day 5
    // gives 35 % 10 = 5, level 6, and day 6 gives 42 % 10 = 2, level 3.
    const std::int64_t step = std::int64_t{date.dayNumber()} % size * strideFor(size) % size;
    // A day before 1970 gives a negative step: day -1 gives -7, which becomes 3 and so level 4.
    return static_cast<std::int32_t>((step + size) % size + 1);
}

DailyPuzzleRecord::DailyPuzzleRecord(platform::Store& store, platform::Log& log) : store_(store) {
    if (!store_.hasKey(kKey)) return;
    const std::string text = store_.getString(kKey);
    if (text.empty()) return;
    bool damaged = false;
    for (const std::string& part : common::splitAt(text, ',')) {
        const std::optional<CalendarDate> day = CalendarDate::parse(part);
        if (day)
            days_.push_back(*day);
        else
            damaged = true;
    }
    // Compared after sorting and removing repeats, this shows a wrong order or a repeated day even
    // when every part could be read.
    const std::vector<CalendarDate> asRead = days_;
    std::sort(days_.begin(), days_.end());
    days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
    if (!damaged && days_ == asRead) return;
    log.write(std::string(kKey) + " " + platform::excerpt(text) + " is damaged: kept its " +
              std::to_string(days_.size()) + " readable days, in order");
    store_.setString(kKey, join(days_));
    store_.save();
}

CalendarDate DailyPuzzleRecord::today(const CalendarDate& clockDate) const {
    if (!days_.empty() && days_.back() > clockDate) return days_.back();
    return clockDate;
}

bool DailyPuzzleRecord::solvedToday(const CalendarDate& clockDate) const {
    // "At or after" also covers a clock set back behind the last solved day.
    return !days_.empty() && days_.back() >= clockDate;
}

std::int32_t DailyPuzzleRecord::streak(const CalendarDate& clockDate) const {
    if (days_.empty()) return 0;
    const long last = days_.back().dayNumber();
    // If the last solved day is 100, the streak still stands on day 101 and is 0 from day 102.
    if (last < today(clockDate).dayNumber() - 1) return 0;
    std::int32_t run = 1;
    // Walks back from the newest day until a gap: days 5, 8, 9, 10 give 3. The list is not empty
    // here, so size() - 1 cannot wrap.
    for (std::size_t i = days_.size() - 1; i > 0; --i) {
        if (days_.at(i - 1).dayNumber() != days_.at(i).dayNumber() - 1) break;
        ++run;
    }
    return run;
}

std::vector<int> DailyPuzzleRecord::solvedDaysOfMonth(const CalendarDate& date) const {
    std::vector<int> solved;
    for (const CalendarDate& day : days_)
        if (day.year == date.year && day.month == date.month) solved.push_back(day.day);
    return solved;
}

bool DailyPuzzleRecord::solve(const CalendarDate& clockDate, Coins& coins) {
    if (solvedToday(clockDate)) return false;
    std::vector<CalendarDate> after = days_;
    // The last solved day is before clockDate at this point, so appending keeps the order and adds
    // no repeat.
    after.push_back(clockDate);
    coins.credit(kPayment, [&] { store_.setString(kKey, join(after)); });
    // Memory follows only after credit has returned, so an exception there leaves the day unsolved
    // here.
    days_ = std::move(after);
    return true;
}

}  // namespace progress
