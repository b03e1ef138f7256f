/*
 * Keeps the day's counters in static fields. Their starting values appear again in reset, so a
 * changed default must be changed in both places.
 */
#include "state/DayTallies.h"

namespace state {

std::int32_t DayTallies::cat_no = 1;
std::int32_t DayTallies::Level = 0;
std::int32_t DayTallies::ExtraWord = 0;
std::int32_t DayTallies::progress = 0;
std::int32_t DayTallies::Inteligence = 0;
std::vector<std::string> DayTallies::claimedStatus = fiveFalse();
std::int32_t DayTallies::AdCount = 0;

// Builds a new vector on each call, so edits to claimedStatus never reach the defaults.
std::vector<std::string> DayTallies::fiveFalse() {
    return {"false", "false", "false", "false", "false"};
}

void DayTallies::reset() {
    cat_no = 1;
    Level = 0;
    ExtraWord = 0;
    progress = 0;
    Inteligence = 0;
    claimedStatus = fiveFalse();
    AdCount = 0;
}

}  // namespace state
