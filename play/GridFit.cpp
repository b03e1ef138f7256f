/*
 * Takes the tightest of three scale limits, then solves for the holder position that brings the
 * scaled cells' centre onto the room's centre.
 */
#include "play/GridFit.h"

#include <algorithm>

namespace puzzle {

GridFit fitGrid(const Box& cells, const Box& room, float parentScale, float maxScale) {
    GridFit fit;
    const engine::Vec2 roomCentre{(room.left + room.right) / 2, (room.bottom + room.top) / 2};
    const float w = cells.width() * parentScale;
    const float h = cells.height() * parentScale;
    // Written as negations so that NaN sizes also end here, before any division.
    if (!(w > 0) || !(h > 0) || !(room.width() > 0) || !(room.height() > 0)) {
        fit.position = roomCentre;
        return fit;
    }
    // Cells 200 by 100 in a room 400 by 300 allow 2 and 3; 2 wins unless maxScale is lower.
    fit.scale = std::min({room.width() / w, room.height() / h, maxScale});
    // The holder's origin is off the cells' centre by their local offset, scaled.
    const float k = parentScale * fit.scale;
    fit.position = {roomCentre.x - (cells.left + cells.right) / 2 * k,
                    roomCentre.y - (cells.bottom + cells.top) / 2 * k};
    return fit;
}

}  // namespace puzzle
