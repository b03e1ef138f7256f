#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A text drawn in its object's rectangle. fontSize is in the object's local units.
class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 40;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    bool wrap = true;
};

}  // namespace engine
