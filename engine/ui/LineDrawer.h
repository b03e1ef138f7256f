#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

// Draws a line through world points, coloured by its (shared) material.
class LineDrawer : public Component {
public:
    MaterialRef material;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float width = 0.1f;  // world units
    std::vector<Vec3> points;
};

}  // namespace engine
