/*
 * Stores the current level number in one static field, 0 after reset.
 */
#include "state/LevelChoice.h"

namespace state {

std::int32_t LevelChoice::lvl_no = 0;

void LevelChoice::reset() { lvl_no = 0; }

}  // namespace state
