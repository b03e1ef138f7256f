#include "tools/levelkit/Rng.h"

namespace levelkit {

double Rng::fraction() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

std::uint64_t Rng::derive(std::uint64_t seed, std::uint64_t label) {
    std::uint64_t state = seed ^ (label * 0xD1B54A32D192ED03ULL);
    // Seeds of the per-category streams are mixed the way the game's generator seeds itself.
    platform::splitMix64(state);
    return platform::splitMix64(state);
}

}  // namespace levelkit
