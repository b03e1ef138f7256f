#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// A drawing group. The object at the root of a screen's UI carries a canvas whose scale maps
// design pixels to world units (1/192 for the 1080 x 1920 reference). A nested canvas with
// overrideSorting draws its subtree on its own sorting layer and order.
class Canvas : public Component {
public:
    bool overrideSorting = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
