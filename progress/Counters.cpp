/*
 * Adds two 32-bit counters by summing in 64 bits, where the sum always fits, and then either
 * clamps the result or throws.
 */
#include "progress/Counters.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace progress {

std::int32_t addSaturated(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    // Both ends are held: 2147483647 + 1 stays 2147483647, and a sum below the minimum stays at
    // the minimum.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t addChecked(std::int32_t a, std::int32_t b, std::string_view key) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    // Checked before the cast, so the value returned is always the exact sum.
    if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("saved counter \"" + std::string(key) + "\" would leave the 32-bit range");
    return static_cast<std::int32_t>(sum);
}

}  // namespace progress
