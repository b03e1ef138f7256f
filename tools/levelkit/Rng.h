#pragma once
#include <cstdint>
#include <vector>

#include "platform/Random.h"

namespace levelkit {

// The generator's random source: the game's own generator (the same sequence on every
// machine and standard library), with the draws the generator needs.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : random_(seed) {}

    std::uint64_t next() { return random_.next(); }
    // Uniform in [0, bound); bound must be at least 1.
    std::uint64_t below(std::uint64_t bound) { return random_.below(bound); }
    // Uniform in [0, 1).
    double fraction();

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(below(i));
            std::swap(items.at(i - 1), items.at(j));
        }
    }

    // A seed for an independent stream, derived from this seed and a label.
    static std::uint64_t derive(std::uint64_t seed, std::uint64_t label);

private:
    platform::Random random_;
};

}  // namespace levelkit
