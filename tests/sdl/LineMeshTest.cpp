// The triangles of a drawn line: covered where the line is, round at joins and ends, and
// nothing for input that cannot be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdl/LineMesh.h"

namespace {

using engine::Vec2;
using sdl::LineMesh;

float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool covered(const LineMesh& m, Vec2 p) {
    const auto& v = m.positions();
    const auto& i = m.indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vec2 a = v.at(i.at(k)), b = v.at(i.at(k + 1)), c = v.at(i.at(k + 2));
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(LineMesh, CoversTheLineWithRoundJoinsAndEnds) {
    LineMesh m;
    // An L: right 100, then down 100; 20 wide.
    m.build({{0, 0}, {100, 0}, {100, 100}}, 20);
    ASSERT_FALSE(m.indices().empty());
    EXPECT_EQ(m.indices().size() % 3, 0u);
    for (int idx : m.indices()) ASSERT_LT(static_cast<std::size_t>(idx), m.positions().size());

    EXPECT_TRUE(covered(m, {50, 9}));
    EXPECT_TRUE(covered(m, {100, 50}));
    EXPECT_FALSE(covered(m, {50, 11})) << "outside the width";
    // The outer corner of the join is rounded: a square corner would reach (109, -9).
    EXPECT_TRUE(covered(m, {106, -6}));
    EXPECT_FALSE(covered(m, {109, -9}));
    // Round end beyond the first point.
    EXPECT_TRUE(covered(m, {-9, 0}));
    EXPECT_FALSE(covered(m, {-9, 8}));
}

TEST(LineMesh, NothingToDraw) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<Vec2> points;
        float width;
    } cases[] = {
        {{}, 10},
        {{{1, 1}}, 10},
        {{{0, 0}, {10, 0}}, 0},
        {{{0, 0}, {10, 0}}, -3},
        {{{0, 0}, {10, 0}}, nan},
        {{{nan, 0}, {10, 0}, {20, 0}}, 5},
    };
    for (const auto& c : cases) {
        LineMesh m;
        m.build(c.points, c.width);
        EXPECT_TRUE(m.indices().empty()) << c.points.size() << " points, width " << c.width;
    }
}

TEST(LineMesh, StopsAtAPointThatIsNotFiniteAndReusesItsBuffers) {
    LineMesh m;
    m.build({{0, 0}, {10, 0}, {std::numeric_limits<float>::infinity(), 0}, {30, 0}}, 4);
    EXPECT_TRUE(covered(m, {5, 0}));
    EXPECT_FALSE(covered(m, {25, 0}));
    m.build({{0, 0}, {0, 10}}, 4);
    EXPECT_FALSE(covered(m, {5, 0})) << "the earlier line is gone";
    EXPECT_TRUE(covered(m, {0, 5}));
}

}  // namespace
