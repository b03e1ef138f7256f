#pragma once
#include <cmath>

#include "engine/GameObject.h"

// Where a screen's objects stand, for the tests that check a design's layout on the
// 1080 x 1920 reference screen.
namespace testing_support {

constexpr float kDesignPerUnit = 192;  // design pixels per world unit
constexpr float kHalfWidth = 1080 / kDesignPerUnit / 2;
constexpr float kHalfHeight = 1920 / kDesignPerUnit / 2;

struct Rect {
    float left, right, bottom, top;
};

// The object's rectangle in world units (the screen's objects are not rotated).
inline Rect worldRect(const engine::GameObject& o) {
    const engine::Vec3 p = o.position();
    const engine::Vec2 s = o.lossyScale();
    const float hw = o.size().x * std::fabs(s.x) / 2;
    const float hh = o.size().y * std::fabs(s.y) / 2;
    return {p.x - hw, p.x + hw, p.y - hh, p.y + hh};
}

inline bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Whether `in` lies within `out`, give or take a rounding error.
inline bool inside(const Rect& in, const Rect& out) {
    constexpr float e = 1e-4f;
    return in.left >= out.left - e && in.right <= out.right + e && in.bottom >= out.bottom - e &&
           in.top <= out.top + e;
}

}  // namespace testing_support
