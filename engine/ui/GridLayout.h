#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Places the active children in rows from the top left of the object's rectangle,
// as many per row as fit, every frame before drawing and when asked.
class GridLayout : public Component {
public:
    float cellWidth = 100;
    float cellHeight = 100;
    float spacingX = 0;
    float spacingY = 0;
    float paddingLeft = 0;
    float paddingTop = 0;
    int columns = 0;  // 0: as many as the width allows

    void layout();
    void update() override { layout(); }
};

}  // namespace engine
