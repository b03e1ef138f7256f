#include "state/DayTallies.h"

namespace state {

std::int32_t DayTallies::categoryNumber = 1;
std::int32_t DayTallies::levelsToday = 0;
std::int32_t DayTallies::extraWordsToday = 0;
std::int32_t DayTallies::progress = 0;
std::int32_t DayTallies::intelligenceToday = 0;
std::vector<std::string> DayTallies::claimedStatus = fiveFalse();
std::int32_t DayTallies::levelsSinceAd = 0;

std::vector<std::string> DayTallies::fiveFalse() {
    return {"false", "false", "false", "false", "false"};
}

void DayTallies::reset() {
    categoryNumber = 1;
    levelsToday = 0;
    extraWordsToday = 0;
    progress = 0;
    intelligenceToday = 0;
    claimedStatus = fiveFalse();
    levelsSinceAd = 0;
}

}  // namespace state
