/*
 * Runs a button's bound operations, tests points against its hit area, and animates its look while
 * it is held. A press stores the look's scale and shade, and the release that follows tweens back
 * to those values, so the two must come in pairs. Neither clicking nor hit testing checks
 * interactable here; that is left to the caller.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/Tweens.h"
#include "engine/World.h"

namespace engine {

void Button::click() {
    // A binding may change this list or take the button's screen away: work from copies.
    World& w = world();
    const std::vector<ButtonBinding> bindings = onClick;
    const std::string where = "button " + gameObject().name();
    for (const ButtonBinding& b : bindings) {
        w.guard(where + " -> " + b.operation, [&] {
            // Resolved inside the guard, so a missing target fails this binding alone.
            Component& target = b.target.get("target of " + where);
            w.callOperation(target, b.operation, b.argument);
        });
    }
}

Vec2 Button::hitSize() const {
    const Vec2 size = gameObject().size();
    // With minHitSize 88, a size of -40 x 120 gives 88 x 120.
    return {std::max(std::fabs(size.x), minHitSize), std::max(std::fabs(size.y), minHitSize)};
}

bool Button::contains(Vec2 worldPoint) const {
    const GameObject& o = gameObject();
    const Vec2 s = o.lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // a collapsed rectangle holds nothing
    // Into the object's own space, so rotation and scale are both taken into account.
    const Vec3 local = o.worldToLocal({worldPoint.x, worldPoint.y, 0});
    const Vec2 half = hitSize() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

}  // namespace engine

namespace engine {

void Button::onPointerDown(const PointerEvent&) {
    if (held_) return;
    // Set before the feedback check, so held() is right even with pressFeedback off.
    held_ = true;
    if (!pressFeedback) return;
    const GameObject* o = looked().tryGet();
    if (o == nullptr) return;
    restScale_ = o->look().scale;
    restShade_ = o->look().shade;
    Tweens& tweens = world().tweens();
    tweens.lookScale(o->ref(), restScale_ * pressedScale, kPressSeconds).setEase(Ease::OutQuad);
    tweens.shade(o->ref(), restShade_ * pressedShade, kPressSeconds).setEase(Ease::OutQuad);
}

void Button::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    if (!pressFeedback) return;
    const ObjectRef o = looked();
    // The object may have gone since the press.
    if (!o.tryGet()) return;
    Tweens& tweens = world().tweens();
    // OutBack overshoots the rest scale before settling; the shade returns in half the time, 0.14
    // s.
    tweens.lookScale(o, restScale_, kSpringSeconds).setEase(Ease::OutBack);
    tweens.shade(o, restShade_, kSpringSeconds / 2).setEase(Ease::OutQuad);
}

}  // namespace engine
