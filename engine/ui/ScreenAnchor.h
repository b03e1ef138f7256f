#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ScreenEdge { Top, Bottom, Fill };
// "top", "bottom" or "fill" as written in designs; anything else throws std::invalid_argument.
ScreenEdge parseScreenEdge(std::string_view text);

// The band of a filled background's picture that stays whole when a window wider than the
// picture cuts it in height: its bottom (the ground the art stands on), its middle, its top.
enum class FillKeep { Bottom, Center, Top };
// "bottom", "center" or "top" as written in designs; anything else throws std::invalid_argument.
FillKeep parseFillKeep(std::string_view text);

// Keeps an object on an edge of the real window when its shape is not the design's: "top"
// and "bottom" move the object by the room the window shows above or below the design's
// frame; "fill" grows the object's rectangle (not its children) to reach every edge, for
// backgrounds. What lies between keeps the design's layout. "top" also lowers below the
// camera's top safe band (a phone's cutout); "bottom" rises above the camera's bottom inset
// (what the program draws over the window's bottom, a phone's banner) and bottom safe band,
// less the room the design itself leaves below the object for them (insetRoom). Applied at
// start and whenever the window's shape or the inset changes; other movers of the object are
// not undone. A filled picture keeps its shape: it covers the rectangle and the overflow is
// cut, evenly from both sides on a tall window, and on a wide one where `keep` says (from the
// top, by default).
class ScreenAnchor : public Component {
public:
    ScreenEdge edge = ScreenEdge::Top;
    FillKeep keep = FillKeep::Bottom;
    // Bottom: screen pixels of the bottom inset the design's layout already keeps free
    // below the object; it rises by the rest only.
    float insetRoom = 0;

    void start() override { apply(); }
    void update() override { apply(); }
    void apply();

private:
    Vec2 applied_{};       // screen pixels moved (top, bottom) or grown (fill) so far
    Vec2 appliedCentre_{};  // fill: screen pixels the centre moved
};

}  // namespace engine
