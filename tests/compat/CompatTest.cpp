// The stand-ins of compat/ against the standard library they stand in for: this build's
// library has every piece, so each answer of a stand-in must be the library's own.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "compat/charconv/ww_compat_charconv.h"
#include "compat/vector/ww_compat_vector.h"

namespace {

// Reads one text with both functions and compares everything they report: where they stopped, the
// error code and the value.
template <class F>
void expectSameReading(const std::string& text) {
    F ours = 7, theirs = 7;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = ww_compat::fromChars(first, last, ours);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "'" << text << "'";
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
    } else {
        EXPECT_EQ(ours, theirs) << "'" << text << "'";
    }
}

TEST(CompatCharconv, ReadsWhatTheStandardReadsAndRefusesWhatItRefuses) {
    // Many texts are only partly readable: "1e+" gives 1 and stops at the e, and "0x1p3" gives 0
    // and stops at the x. A leading plus or blank is refused. "1e39" is too large for a float but
    // fits a double, so both types are tried.
    const std::vector<std::string> texts = {
        "1.5", "-0.25", "0", "-0", "1e5", "2.5E-3", ".5", "5.", "0.016666668", "3.4028235e38",
        "1e39", "-1e400", "inf", "-Infinity", "nan", "1.5abc", "1e", "1e+", "12 ", "0x1p3",
        "+1", " 1", "\t2", "", "abc", "-", "--1", ".",
    };
    for (const std::string& t : texts) {
        expectSameReading<float>(t);
        expectSameReading<double>(t);
    }
}

TEST(CompatCharconv, WritesWhatTheStandardWrites) {
    const std::vector<float> floats = {0.0f, 1.5f, 30.0f, 40.5f, 0.016666668f, -2.5f, 1e-7f,
                                       3.4028235e38f, 0.1f, 123456789.0f, 1e10f, 100000.0f};
    for (const float v : floats) {
        char ours[64], standard[64];
        const auto a = ww_compat::toChars(ours, ours + sizeof ours, v, 9);
        const auto b = std::to_chars(standard, standard + sizeof standard, v);
        ASSERT_EQ(a.ec, std::errc{});
        EXPECT_EQ(std::string(ours, a.ptr), std::string(standard, b.ptr));
    }
    for (const double v : {0.1, 1.0 / 3.0, 1e300, 5e-324, -123.456}) {
        char ours[512], standard[512];
        const auto a = ww_compat::toChars(ours, ours + sizeof ours, v, 17);
        const auto b = std::to_chars(standard, standard + sizeof standard, v);
        EXPECT_EQ(std::string(ours, a.ptr), std::string(standard, b.ptr));
    }
    // Two characters cannot hold this number, so the error must be reported instead of a cut-off
    // text.
    char tiny[2];
    EXPECT_EQ(ww_compat::toChars(tiny, tiny + sizeof tiny, 0.016666668f, 9).ec, std::errc::value_too_large);
}

TEST(CompatVector, ComparesAsTheStandardDoes) {
    using V = std::vector<std::size_t>;
    // The first difference decides before the length does, so {2} is above {1, 5}; only when one
    // list begins the other is the shorter one less.
    const std::vector<std::pair<V, V>> pairs = {
        {{}, {}}, {{1}, {}}, {{}, {1}}, {{1, 2}, {1, 3}}, {{2}, {1, 5}}, {{1, 2}, {1, 2}},
        {{1, 2, 0}, {1, 2}}, {{3, 1}, {3, 1, 4}},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(ww_compat::threeWay(a, b), a <=> b) << a.size() << " vs " << b.size();
    }
}

}  // namespace
