#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// "left", "center" or "right" as written in screen designs; anything else throws
// std::invalid_argument naming the text.
TextAlign parseTextAlign(std::string_view text);
const char* textAlignName(TextAlign align);

// A text drawn in its object's rectangle. fontSize is in the object's local units.
class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 40;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // The renderer shrinks the text until it fits the rectangle (one line, or its wrap when
    // wrap is on), never below minFontSize (0: half of fontSize).
    bool fit = false;
    float minFontSize = 0;

    float smallestFontSize() const { return minFontSize > 0 ? minFontSize : fontSize / 2; }
};

}  // namespace engine
