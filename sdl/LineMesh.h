#pragma once
#include <vector>

#include "engine/Math.h"

namespace sdl {

// Triangles that draw a line of a given width through points: a quad per segment and a disc
// at every point, so joins and ends are round. Buffers are kept between builds.
class LineMesh {
public:
    // Points and width in the same (pixel) units. Fewer than two points, or a width that is
    // not a positive number, give no triangles. A point that is not finite ends the line there.
    void build(const std::vector<engine::Vec2>& points, float width);

    const std::vector<engine::Vec2>& positions() const { return positions_; }
    // Three per triangle, into positions().
    const std::vector<int>& indices() const { return indices_; }

    // Sides of the disc polygon for a radius in pixels: smooth without waste.
    static int discSides(float radius);

private:
    void disc(engine::Vec2 centre, float radius, int sides);
    int add(engine::Vec2 p);

    std::vector<engine::Vec2> positions_;
    std::vector<int> indices_;
};

}  // namespace sdl
