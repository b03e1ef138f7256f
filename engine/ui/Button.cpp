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

void Button::setRestingLook(float scale, float shade) {
    restScale_ = scale;
    restShade_ = shade;
    if (!held() && pressFeedback) {
        if (GameObject* o = looked().tryGet()) {
            Tweens& tweens = world().tweens();
            tweens.stop(o->ref(), Tween::Kind::LookScale);
            tweens.stop(o->ref(), Tween::Kind::Shade);
            Look look = o->look();
            look.scale = scale;
            look.shade = shade;
            o->setLook(look);
        }
    }
}

void Button::onPointerDown(const PointerEvent& event) {
    if (std::find(fingers_.begin(), fingers_.end(), event.finger) != fingers_.end()) return;
    fingers_.push_back(event.finger);
    if (fingers_.size() > 1 || !pressFeedback) return;  // already drawn pressed
    const GameObject* o = looked().tryGet();
    if (o == nullptr) return;
    // Towards fixed values, from wherever a spring-back under way has brought the look: a new
    // look tween takes over from the running one.
    Tweens& tweens = world().tweens();
    tweens.lookScale(o->ref(), restScale_ * pressedScale, kPressSeconds).setEase(Ease::OutQuad);
    tweens.shade(o->ref(), restShade_ * pressedShade, kPressSeconds).setEase(Ease::OutQuad);
}

void Button::onPointerUp(const PointerEvent& event) {
    const auto held = std::find(fingers_.begin(), fingers_.end(), event.finger);
    if (held == fingers_.end()) return;
    fingers_.erase(held);
    if (!fingers_.empty() || !pressFeedback) return;  // another finger still holds it
    const ObjectRef o = looked();
    if (!o.tryGet()) return;
    Tweens& tweens = world().tweens();
    tweens.lookScale(o, restScale_, kSpringSeconds).setEase(Ease::OutBack);
    tweens.shade(o, restShade_, kSpringSeconds / 2).setEase(Ease::OutQuad);
}

}  // namespace engine
