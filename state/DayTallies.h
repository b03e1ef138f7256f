#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace state {

// Working copies of the day's counters and of the progress value, kept between the home
// screen, which lays them out, and the puzzle screen, which counts into them. Each world's
// own (World::session).
struct DayTallies {
    std::int32_t categoryNumber = 1;  // 1 until the home screen lays out its categories
    std::int32_t levelsToday = 0;
    std::int32_t extraWordsToday = 0;
    std::int32_t progress = 0;
    std::int32_t intelligenceToday = 0;
    std::vector<std::string> claimedStatus = fiveFalse();  // five "false" in a new world
    std::int32_t levelsSinceAd = 0;  // completed levels since the last interstitial

    // Five unclaimed achievement flags: their state in a new world and on a new day.
    static std::vector<std::string> fiveFalse();

    static DayTallies& of(engine::World& world);
};

}  // namespace state
