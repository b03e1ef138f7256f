/*
 * Defines two static level counts; reset repeats their starting values, 20 and 10.
 */
#include "state/CategoryLevels.h"

namespace state {

std::int32_t CategoryLevels::totalNo = 20;
std::int32_t CategoryLevels::unlockedLevel = 10;

void CategoryLevels::reset() {
    totalNo = 20;
    unlockedLevel = 10;
}

}  // namespace state
