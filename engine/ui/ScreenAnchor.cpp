/*
 * Fits an object to the window by comparing the camera's visible area with the design's viewport,
 * in screen pixels. Each apply computes the whole offset wanted and carries out only its
 * difference from applied_ and appliedCentre_, so repeated calls do not add up and moves made by
 * others survive. The two fields therefore have to change together with the object.
 */
#include "engine/ui/ScreenAnchor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kBleed = 6;  // screen pixels
}  // namespace

ScreenEdge parseScreenEdge(std::string_view text) {
    if (text == "top") return ScreenEdge::Top;
    if (text == "bottom") return ScreenEdge::Bottom;
    if (text == "fill") return ScreenEdge::Fill;
    throw std::invalid_argument("not a screen edge (top, bottom or fill): '" + std::string(text) + "'");
}

FillKeep parseFillKeep(std::string_view text) {
    if (text == "bottom") return FillKeep::Bottom;
    if (text == "center") return FillKeep::Center;
    if (text == "top") return FillKeep::Top;
    throw std::invalid_argument("not a part of a filled picture to keep (bottom, center or top): '" +
                                std::string(text) + "'");
}

void ScreenAnchor::apply() {
    const Camera& camera = world().camera();
    const Vec2 lo = camera.visibleMin();
    const Vec2 hi = camera.visibleMax();
    const float ppu = camera.pixelsPerUnit();
    // Every pixel distance below is divided by ppu; the negated test also turns away NaN.
    if (!(ppu > 0)) return;
    GameObject& o = gameObject();
    // Screen y runs down, world y up.
    const auto moveBy = [&](Vec2 screenPixels) {
        const Vec3 p = o.position();
        o.setPosition({p.x + screenPixels.x / ppu, p.y - screenPixels.y / ppu, p.z});
    };
    switch (edge) {
        case ScreenEdge::Top:
        case ScreenEdge::Bottom: {
            // With a bottom room of 90 and an insetRoom of 60 the object rises 30; a larger
            // insetRoom gives 0, never a drop.
            const float rise = std::max(0.0f, camera.bottomRoom() - insetRoom);
            const Vec2 want{0, edge == ScreenEdge::Top ? lo.y + camera.safeTop() : hi.y - rise - camera.viewportHeight()};
            if (want == applied_) return;
            moveBy(want - applied_);
            applied_ = want;
            return;
        }
        case ScreenEdge::Fill: {
            Vec2 grow{(hi.x - lo.x) - camera.viewportWidth(), (hi.y - lo.y) - camera.viewportHeight()};
            // Past the design's frame a little more, so that rounding never leaves a hairline
            // at the window's edge.
            if (grow.x != 0 || grow.y != 0) grow = grow + Vec2{2 * kBleed, 2 * kBleed};
            // Growth is shared by both sides, so the centre moves only when the room is uneven: x
            // from -100 to 820 on a 720 viewport grows 200 plus bleed and moves 0.
            const Vec2 centre{(lo.x + hi.x - camera.viewportWidth()) / 2,
                              (lo.y + hi.y - camera.viewportHeight()) / 2};
            if (grow == applied_ && centre == appliedCentre_) return;
            const Vec2 scale = o.lossyScale();
            // Leaves before the fields are updated, so the growth is still owed and is tried again
            // on the next update.
            if (scale.x == 0 || scale.y == 0) return;
            const Vec2 extra = grow - applied_;
            const Vec2 size = o.size();
            // Size is local, hence the division by scale; fabs keeps a mirrored object growing.
            o.setSize({size.x + extra.x / ppu / std::fabs(scale.x), size.y + extra.y / ppu / std::fabs(scale.y)});
            moveBy(centre - appliedCentre_);
            applied_ = grow;
            appliedCentre_ = centre;
            return;
        }
    }
}

}  // namespace engine
