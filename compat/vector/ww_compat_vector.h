// The three-way comparison of two vectors, for a library whose std::vector lacks one; apart
// from the <vector> stand-in so that a complete library's build can test it against its own.
#pragma once
#include <compare>
#include <cstddef>

namespace ww_compat {

// Lexicographic, as the standard's: the first unequal element decides, else the length.
template <class Vector>
auto threeWay(const Vector& a, const Vector& b) {
    using Order = decltype(a.front() <=> b.front());
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const Order c = a[i] <=> b[i];
        if (c != 0) return c;
    }
    return static_cast<Order>(a.size() <=> b.size());
}

}  // namespace ww_compat
