/*
 * Works out the bubble's centre and scale from plain rectangles, y growing upward: placeTip builds
 * the candidate bands and scaleIn rates each one.
 */
#include "play/TipPlacement.h"

#include <algorithm>

namespace puzzle {

namespace {

struct Band {
    Box box;
    bool belowGrid = false;
};

// A 220 by 95 band with margin 10 leaves 200 by 75, so a 400 by 100 bubble gets min(1, 0.5, 0.75)
// = 0.5. A band with no room left gives 0.
float scaleIn(const Box& band, engine::Vec2 size, float margin) {
    const float w = band.width() - 2 * margin;
    const float h = band.height() - 2 * margin;
    if (!(w > 0) || !(h > 0) || !(size.x > 0) || !(size.y > 0)) return 0;
    return std::min({1.0f, w / size.x, h / size.y});
}

}  // namespace

TipPlace placeTip(const TipRoom& room, engine::Vec2 size, float margin) {
    // With no grid both edges sit at the ceiling: the upper band has no height, and the lower ones
    // reach up to the ceiling.
    const bool noGrid = !(room.grid.height() > 0);
    const float gridTop = noGrid ? room.ceiling : room.grid.top;
    const float gridBottom = noGrid ? room.ceiling : room.grid.bottom;
    float floor = room.wheelTop;
    // The gap between the controls that rise above the wheel, on each side of its middle.
    const float middle = (room.left + room.right) / 2;
    float gapLeft = room.left;
    float gapRight = room.right;
    for (const Box& c : room.controls) {
        floor = std::max(floor, c.top);
        if (c.top <= room.wheelTop) continue;
        if ((c.left + c.right) / 2 < middle)
            gapLeft = std::max(gapLeft, c.right);
        else
            gapRight = std::min(gapRight, c.left);
    }
    const Band bands[] = {
        {{room.left, room.right, gridTop, room.ceiling}, false},
        {{room.left, room.right, floor, gridBottom}, true},
        {{gapLeft, gapRight, room.wheelTop, gridBottom}, true},
    };
    const Band* best = nullptr;
    // Starts below any scale scaleIn returns, so the first band always sets best and it is never
    // null below.
    float bestScale = -1;
    for (const Band& band : bands) {
        const float s = scaleIn(band.box, size, margin);
        if (s >= 1) {
            best = &band;
            bestScale = s;
            break;
        }
        // Strictly greater, so on a tie the earlier band stays.
        if (s > bestScale) {
            best = &band;
            bestScale = s;
        }
    }
    TipPlace place;
    place.scale = std::max(0.0f, bestScale);
    place.belowGrid = best->belowGrid;
    place.centre = {(best->box.left + best->box.right) / 2, (best->box.bottom + best->box.top) / 2};
    return place;
}

}  // namespace puzzle
