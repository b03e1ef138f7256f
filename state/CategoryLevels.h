#pragma once
#include <cstdint>

namespace state {

// The current category's size and highest unlocked level, carried from the screen that
// opens a category to the level selection and the puzzle's level end.
struct CategoryLevels {
    // Until a category is opened in this run: 20 levels, 11 to 20 locked.
    static std::int32_t totalNo;
    static std::int32_t unlockedLevel;

    static void reset();
};

}  // namespace state
