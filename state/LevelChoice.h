#pragma once
#include <cstdint>

namespace state {

// The current level for every screen: the level selection sets it when a level is chosen,
// the reader when it loads one, and the puzzle screen shows it.
struct LevelChoice {
    static std::int32_t levelNumber;  // 0 until a level is chosen or loaded

    static void reset();
};

}  // namespace state
