/*
 * Converts between TextAlign and the words used in designs; parsing matches exactly, so "Left" or
 * an empty text throws.
 */
#include "engine/ui/TextLabel.h"

#include <stdexcept>
#include <string>

namespace engine {

TextAlign parseTextAlign(std::string_view text) {
    if (text == "left") return TextAlign::Left;
    if (text == "center") return TextAlign::Center;
    if (text == "right") return TextAlign::Right;
    throw std::invalid_argument("not a text alignment (left, center or right): '" +
                                std::string(text) + "'");
}

const char* textAlignName(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return "left";
        case TextAlign::Center: return "center";
        case TextAlign::Right: return "right";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "center";
}

}  // namespace engine
