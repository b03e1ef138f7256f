/*
 * Generates repeatable pseudo-random numbers with xoshiro256**, its four state words filled by
 * splitMix64. All draws go through next(), which advances the state, so the same seed and the same
 * calls give the same results. The integer range() builds on below(); the float functions use the
 * top 24 bits of a draw.
 */
#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {
// k must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(std::uint64_t s) { seed(s); }

Random Random::fromClock() {
    return Random(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::seed(std::uint64_t s) {
    // splitMix64 advances s each time, so the words differ even for seed 0; an all-zero state
    // would yield zeros forever.
    for (auto& word : s_) word = splitMix64(s);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t bound) {
    if (bound == 0) throw std::invalid_argument("Random::below: bound 0");
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // limit is a multiple of bound: for bound 10 the six highest values are drawn again.
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return r % bound;
}

std::int32_t Random::range(std::int32_t min, std::int32_t maxExclusive) {
    // An empty range returns min without using up a draw.
    if (maxExclusive <= min) return min;
    // Widened first, as the span can exceed 32 bits signed. range(1, 7) has span 6 and gives 1 to
    // 6.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(below(span)));
}

float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Random::range(float min, float max) {
    // Dividing by 2^24 - 1 lets t reach 1, unlike value(), which stays below 1.
    const float t = static_cast<float>(next() >> 40) / static_cast<float>((1ull << 24) - 1);
    // Rounding in min + (max - min) * t can land one step past either end.
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

}  // namespace platform
