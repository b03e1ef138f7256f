#pragma once
#include <cstdint>
#include <string_view>

namespace progress {

// a + b for a saved counter; throws std::overflow_error naming the key instead of wrapping.
std::int32_t addChecked(std::int32_t a, std::int32_t b, std::string_view key);

}  // namespace progress
