#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace engine {

// One bound call: a component's operation with its argument, resolved when the design loads.
struct ButtonBinding {
    ComponentRef target;
    std::string operation;
    OpArg argument;
};

// A clickable rectangle. Input clicks it on release over the button while interactable and
// active; every binding runs in its own error boundary, in order, and a dead target is a
// logged "missing object" error that does not stop the bindings after it.
//
// While a finger holds it, the button looks pressed: drawn smaller and darker, springing back
// when the last finger lifts. Only its look changes (see Look), never its rectangle, so a
// press near the edge is still a press on it. Pressed and resting looks are fixed values, the
// design's look (scale 1, shade 1) unless setRestingLook says otherwise; they are never read
// back from the drawn look, so presses that come faster than the spring-back, or from several
// fingers, always end on the same look.
//
// Its hit area is its rectangle grown, where smaller, to minHitSize on each side (in the
// object's own units, centred), so that a small icon still takes a finger-sized tap while it
// is drawn as designed.
class Button : public Component {
public:
    static constexpr float kPressSeconds = 0.07f;
    static constexpr float kSpringSeconds = 0.28f;

    bool interactable = true;
    bool pressFeedback = true;
    float pressedScale = 0.93f;
    float pressedShade = 0.82f;
    float minHitSize = 0;  // the hit area's least width and height, in the object's own units
    // The object drawn pressed: the button itself when null, else another (an invisible tap
    // area over a pill presses the pill).
    ObjectRef pressedLook;
    std::vector<ButtonBinding> onClick;

    void click();
    // The hit area's width and height in the object's own units: its size, each side at
    // least minHitSize.
    Vec2 hitSize() const;
    // True when a world point lies inside the hit area (centred on the object's position,
    // scaled and turned with the object).
    bool contains(Vec2 worldPoint) const;
    // True from a press until the release of the last finger on it.
    bool held() const { return !fingers_.empty(); }
    // The look the pressed object rests at, for code that draws it otherwise than the design
    // (a level button drawn larger); a button at rest takes it at once.
    void setRestingLook(float scale, float shade);
    float restingScale() const { return restScale_; }
    float restingShade() const { return restShade_; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    ObjectRef looked() const { return pressedLook ? pressedLook : object(); }

    std::vector<int> fingers_;  // the fingers holding it, in the order they pressed
    float restScale_ = 1;
    float restShade_ = 1;
};

}  // namespace engine
