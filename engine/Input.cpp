#include "engine/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A button that takes presses right now, or null.
Button* liveButton(const GameObject& object) {
    if (object.destroying() || !object.activeInHierarchy()) return nullptr;
    Button* b = object.getComponent<Button>();
    return b != nullptr && b->interactable ? b : nullptr;
}

}  // namespace

void Input::pointerDown(int finger, Vec2 screen) {
    if (finite(screen)) queue_.push_back({Event::Down, finger, screen});
}

void Input::pointerMove(int finger, Vec2 screen) {
    if (finite(screen)) queue_.push_back({Event::Move, finger, screen});
}

void Input::pointerUp(int finger) { queue_.push_back({Event::Up, finger, {}}); }

void Input::backKey() { queue_.push_back({Event::Back, 0, {}}); }

void Input::dispatch() {
    backThisFrame_ = false;
    // Events queued by handlers while we go wait for the next frame.
    dispatching_.clear();
    dispatching_.swap(queue_);
    for (const Event& e : dispatching_) {
        switch (e.kind) {
            case Event::Down: press(e.finger, e.screen); break;
            case Event::Move: move(e.finger, e.screen); break;
            case Event::Up: release(e.finger); break;
            case Event::Back: backThisFrame_ = true; break;
        }
    }
    dispatching_.clear();
}

Input::Finger* Input::findFinger(int finger) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [finger](const Finger& f) { return f.id == finger; });
    return it == fingers_.end() ? nullptr : &*it;
}

ObjectRef Input::pick(Vec2 screen) const {
    const Vec2 point = world_.camera().screenToWorld(screen).xy();
    const GameObject* best = nullptr;
    world_.forEachObject([&](GameObject& o) {
        const Button* b = liveButton(o);
        if (b == nullptr || !b->contains(point)) return;
        if (best == nullptr || Physics::drawnAbove(o, *best)) best = &o;
    });
    if (best != nullptr) return best->ref();
    return world_.physics().overlapPoint(point, /*pointerOnly=*/true);
}

void Input::send(GameObject& object, bool down, const PointerEvent& event) {
    const World& w = world_;
    const ObjectRef ref = object.ref();
    const std::vector<ComponentId> ids = object.componentIds();
    for (ComponentId id : ids) {
        // A handler may destroy the object: stop once it is going.
        const GameObject* o = ref.tryGet();
        if (o == nullptr || o->destroying()) return;
        Component* c = w.tryGet(id);
        if (c == nullptr) continue;
        if (down)
            world_.guard(c->typeName() + ".onPointerDown", [&] { c->onPointerDown(event); });
        else
            world_.guard(c->typeName() + ".onPointerUp", [&] { c->onPointerUp(event); });
    }
}

void Input::press(int finger, Vec2 screen) {
    // A second press of a finger that never came up ends the first one.
    if (findFinger(finger) != nullptr) release(finger);
    const ObjectRef target = pick(screen);
    fingers_.push_back({finger, screen, target});
    if (GameObject* o = target.tryGet())
        send(*o, true, PointerEvent{finger, screen, world_.camera().screenToWorld(screen)});
}

void Input::move(int finger, Vec2 screen) {
    Finger* f = findFinger(finger);
    if (f == nullptr) return;  // moves of a finger that is not down mean nothing here
    f->screen = screen;
}

void Input::release(int finger) {
    Finger* f = findFinger(finger);
    if (f == nullptr) return;
    const Finger gone = *f;
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    if (fingers_.empty()) last_ = gone.screen;

    GameObject* o = gone.pressed.tryGet();
    if (o == nullptr || o->destroying()) return;  // gone since the press: nothing to tell
    const Vec3 world = world_.camera().screenToWorld(gone.screen);
    send(*o, false, PointerEvent{finger, gone.screen, world});

    // Click only if the button still takes presses and the finger is still on it.
    o = gone.pressed.tryGet();
    if (o == nullptr) return;
    Button* b = liveButton(*o);
    if (b == nullptr) return;
    // Something that opened above the button since its press (a panel's dim backdrop)
    // covers it now: the release lands on what covers it, and nothing clicks.
    if (pick(gone.screen) != gone.pressed) return;
    world_.guard("button " + o->name(), [&] {
        if (b->contains(world.xy())) b->click();
    });
}

}  // namespace engine
