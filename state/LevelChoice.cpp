#include "state/LevelChoice.h"

namespace state {

std::int32_t LevelChoice::levelNumber = 0;

void LevelChoice::reset() { levelNumber = 0; }

}  // namespace state
