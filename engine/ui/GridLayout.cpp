#include "engine/ui/GridLayout.h"

#include <cmath>
#include <vector>

#include "engine/World.h"

namespace engine {

int GridLayout::columnCount(std::size_t children) const {
    if (children == 0) return 1;
    const int most = children > 0x7fffffff ? 0x7fffffff : static_cast<int>(children);
    if (columns > 0) return columns;
    const float stepX = cellWidth + spacingX;
    // The small allowance keeps a row that fits exactly from losing its last cell to rounding.
    const float fit = (gameObject().size().x - paddingLeft + spacingX + 0.001f) / stepX;
    // Checked in float first: a non-finite or huge quotient must never reach the int cast.
    if (!(stepX > 0) || !(fit >= 1)) return 1;
    if (fit >= static_cast<float>(most)) return most;
    return static_cast<int>(std::floor(fit));
}

void GridLayout::layout() {
    const GameObject& self = gameObject();
    std::vector<GameObject*> cells;
    cells.reserve(self.childCount());
    for (ObjectId id : self.childIds()) {
        GameObject* c = world().tryGet(id);
        if (c != nullptr && c->activeSelf() && !c->destroying()) cells.push_back(c);
    }
    if (cells.empty()) return;
    const std::size_t cols = static_cast<std::size_t>(columnCount(cells.size()));
    const Vec2 rect = self.size();
    const float left = -rect.x / 2 + paddingLeft + cellWidth / 2;
    const float top = rect.y / 2 - paddingTop - cellHeight / 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float col = static_cast<float>(i % cols);
        const float row = static_cast<float>(i / cols);
        GameObject& c = *cells[i];
        c.setLocalPosition({left + col * (cellWidth + spacingX), top - row * (cellHeight + spacingY),
                            c.localPosition().z});
        c.setSize({cellWidth, cellHeight});
    }
}

}  // namespace engine
