#pragma once
#include <cstdint>

namespace state {

// The category the level selection and puzzle screens load levels from.
struct CategoryChoice {
    static std::int32_t categoryNumber;  // 0 until a category is first set

    static void reset();
};

}  // namespace state
