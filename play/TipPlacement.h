#pragma once
#include <vector>

#include "engine/Math.h"
#include "play/GridFit.h"

// Where the first game's tip bubble stands, so that it covers no grid cell, nor the wheel
// and the controls beside it. Three bands are tried: above the grid (under the top bar);
// below the grid, above the wheel and every control; below the grid down to the wheel,
// between the controls that rise above it. The first that holds the bubble whole is taken,
// else the one that holds it largest, shrunk to fit (always within the screen's width).
namespace puzzle {

struct TipRoom {
    float ceiling = 0;   // the top bar's bottom
    Box grid;            // the used cells (empty: no grid yet)
    float wheelTop = 0;
    std::vector<Box> controls;  // beside the wheel: the jar, shuffle, the star, the hints
    float left = 0;      // the screen's sides
    float right = 0;
};

struct TipPlace {
    engine::Vec2 centre;
    float scale = 1;
    bool belowGrid = false;  // in the band of the swiped word and its praise
};

// World units; `size` is the bubble's at scale 1, `margin` is kept free around it.
TipPlace placeTip(const TipRoom& room, engine::Vec2 size, float margin);

}  // namespace puzzle
