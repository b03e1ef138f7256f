#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace state {

// Working copies of the day's counters and of the progress value, kept between the home
// screen, which lays them out, and the puzzle screen, which counts into them.
struct DayTallies {
    static std::int32_t categoryNumber;  // 1 until the home screen lays out its categories
    static std::int32_t levelsToday;
    static std::int32_t extraWordsToday;
    static std::int32_t progress;
    static std::int32_t intelligenceToday;
    static std::vector<std::string> claimedStatus;  // five "false" at program start
    static std::int32_t levelsSinceAd;  // completed levels since the last interstitial

    // Five unclaimed achievement flags: their state at program start and on a new day.
    static std::vector<std::string> fiveFalse();

    static void reset();
};

}  // namespace state
