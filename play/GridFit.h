#pragma once
#include "engine/Math.h"

// Where and how big the crossword grid's holder stands so that the cells a level uses fill
// the room between the top bar and the swiped word, centred on that room.
namespace puzzle {

struct Box {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct GridFit {
    float scale = 1;        // the holder's local scale
    engine::Vec2 position;  // the holder's world position (x, y)
};

// `cells`: the used cells' bounding box in the holder's local units; `room`: the free room
// in world units; `parentScale`: world units per holder unit at local scale 1; `maxScale`:
// the holder scale at which a cell reaches its largest size. Returns the fit, or scale 1 at
// the room's centre when either box is empty.
GridFit fitGrid(const Box& cells, const Box& room, float parentScale, float maxScale);

}  // namespace puzzle
