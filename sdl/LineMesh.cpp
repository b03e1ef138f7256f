/*
 * Turns a polyline into indexed triangles by laying simple shapes over each other. build() adds a
 * quad for each segment that has a length, then a disc at each accepted point; both append to
 * positions_ and refer to their corners through the indices that add() hands out.
 */
#include "sdl/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
bool finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

int LineMesh::discSides(float radius) {
    // Radius 20 gives ceil(24) = 24 sides; small discs stay at 8, and those above radius 40 at 48.
    const int sides = static_cast<int>(std::ceil(radius * 1.2f));
    return std::clamp(sides, 8, 48);
}

int LineMesh::add(engine::Vec2 p) {
    positions_.push_back(p);
    return static_cast<int>(positions_.size()) - 1;
}

void LineMesh::disc(engine::Vec2 c, float radius, int sides) {
    const int centre = add(c);
    const int first = static_cast<int>(positions_.size());
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        add({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    // A fan around the centre. The modulo closes it: with 8 sides, i = 7 joins corner 7 to corner
    // 0.
    for (int i = 0; i < sides; ++i) {
        indices_.push_back(centre);
        indices_.push_back(first + i);
        indices_.push_back(first + (i + 1) % sides);
    }
}

void LineMesh::build(const std::vector<engine::Vec2>& points, float width) {
    // Cleared before the checks, so refused input leaves an empty mesh and not the previous line.
    positions_.clear();
    indices_.clear();
    if (points.size() < 2 || !(width > 0) || !std::isfinite(width)) return;
    std::size_t count = 0;
    while (count < points.size() && finite(points[count])) ++count;
    if (count < 2) return;

    const float r = width / 2;
    const int sides = discSides(r);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const engine::Vec2 a = points[i];
        const engine::Vec2 b = points[i + 1];
        const engine::Vec2 d = b - a;
        const float len = d.length();
        if (len <= 0) continue;  // the discs cover a segment of no length
        // The direction turned by a quarter and scaled to r: from (0, 0) to (10, 0) with width 4,
        // n is (0, 2) and the quad reaches from y = -2 to y = 2.
        const engine::Vec2 n{-d.y / len * r, d.x / len * r};
        const int p0 = add(a + n);
        const int p1 = add(b + n);
        const int p2 = add(b - n);
        const int p3 = add(a - n);
        indices_.insert(indices_.end(), {p0, p1, p2, p0, p2, p3});
    }
    for (std::size_t i = 0; i < count; ++i) disc(points[i], r, sides);
}

}  // namespace sdl
