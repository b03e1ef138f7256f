#pragma once
#include <cstdint>
#include <vector>

namespace levelkit {

// The generator's own random source (xoshiro256**, seeded through splitmix64), so that a
// seed gives the same level file on every machine and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, bound); bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);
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
    std::uint64_t s_[4];
};

}  // namespace levelkit
