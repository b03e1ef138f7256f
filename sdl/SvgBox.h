#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sdl {

// The box an SVG draws in (its root's viewBox, or its width and height without one), and the
// same SVG drawn into another: a part of its box filling an output of any shape, scaled
// unevenly if need be. A background is then rasterised only where it is shown, and a card
// drawn in another shape than its file's at that shape, instead of larger and cut or
// stretched when drawn.
struct SvgBox {
    float x = 0, y = 0, width = 0, height = 0;

    // Null when the root element or its box cannot be read.
    static std::optional<SvgBox> of(std::string_view svg);
    // The SVG with its root sized width x height pixels, showing the part from (x0, y0) to
    // (x1, y1) of its box (shares of it, 0 to 1), stretched to fill; null as of().
    static std::optional<std::string> reshaped(std::string_view svg, int width, int height, float x0, float y0,
                                               float x1, float y1);
};

}  // namespace sdl
