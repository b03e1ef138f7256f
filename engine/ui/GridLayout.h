#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Places the active children in rows from the top left of the object's rectangle, each at
// the centre of its cell and sized to the cell, every frame before drawing and when asked.
// Cell size, spacing and padding are in the object's local units (design pixels).
class GridLayout : public Component {
public:
    float cellWidth = 100;
    float cellHeight = 100;
    float spacingX = 0;
    float spacingY = 0;
    float paddingLeft = 0;
    float paddingTop = 0;
    int columns = 0;  // 0 (or less): as many as the width allows, at least 1

    void layout();
    void update() override { layout(); }

    // The number of columns layout() uses for this many children.
    int columnCount(std::size_t children) const;
};

}  // namespace engine
