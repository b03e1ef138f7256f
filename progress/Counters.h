#pragma once
#include <cstdint>
#include <string_view>

namespace progress {

// a + b for a saved counter, stopping at the 32-bit limits as the coin balance does: a
// counter at its maximum stays there, and the level's end that raises it still counts.
std::int32_t addSaturated(std::int32_t a, std::int32_t b);

// a + b where no value past the range has a meaning (a level number); throws
// std::overflow_error naming the key instead of wrapping.
std::int32_t addChecked(std::int32_t a, std::int32_t b, std::string_view key);

}  // namespace progress
