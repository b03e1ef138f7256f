#pragma once
#include <cstdint>

namespace platform {

// One step of SplitMix64 on `state`: how the game's generator turns a seed into its state, and
// how the level tools derive the seeds of independent streams.
std::uint64_t splitMix64(std::uint64_t& state);

// The shared pseudo-random generator (xoshiro256**), same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    // A generator seeded from the clock.
    static Random fromClock();

    void seed(std::uint64_t seed);
    // Whole number in [min, maxExclusive); min when the range is empty.
    std::int32_t range(std::int32_t min, std::int32_t maxExclusive);
    // Number in [min, max].
    float range(float min, float max);
    // Fraction in [0, 1).
    float value();
    std::uint64_t next();
    // Uniform in [0, bound), unbiased; bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t s_[4];
};

}  // namespace platform
