#pragma once
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class World;
class GameObject;
struct PointerEvent;

// Touches and keys. Backends and tests queue events at any time; step 1 of each frame
// dispatches them in the order they came: a press goes to the topmost object under the
// finger that takes it (interactable buttons first, then circle areas), the release to the
// object that was pressed, wherever the finger is by then. A button clicks on its release
// only while it still takes presses, the finger is still on it and nothing that takes
// presses has come above it there since (a panel opened over it).
class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // --- queued by backends and tests (screen pixels, origin top-left, y down).
    // Events with a position that is not a finite number are dropped.
    void pointerDown(int finger, Vec2 screen);
    void pointerMove(int finger, Vec2 screen);
    void pointerUp(int finger);
    void backKey();

    // --- read by the game (state after this frame's events)
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    // Position of the first finger still down (the earliest pressed), else the last known one.
    Vec2 pointerPosition() const { return fingers_.empty() ? last_ : fingers_.front().screen; }
    bool pointerHeld() const { return !fingers_.empty(); }
    // A back key event was dispatched in this frame.
    bool backKeyDown() const { return backThisFrame_; }
    // Events wait for the next frame, a finger is down, or this frame had a back key: the
    // next frame may differ from this one.
    bool busy() const { return !queue_.empty() || !fingers_.empty() || backThisFrame_; }

    void dispatch();

    // The object a press at this screen point would go to; null when nothing takes it.
    ObjectRef pick(Vec2 screen) const;

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        int finger;
        Vec2 screen;
    };
    struct Finger {
        int id;
        Vec2 screen;
        ObjectRef pressed;  // null when the press went nowhere
    };
    void press(int finger, Vec2 screen);
    void move(int finger, Vec2 screen);
    void release(int finger);
    Finger* findFinger(int finger);
    void send(GameObject& object, bool down, const PointerEvent& event);

    World& world_;
    std::vector<Event> queue_;
    std::vector<Event> dispatching_;  // reused between frames
    std::vector<Finger> fingers_;     // down after dispatch, in the order they went down
    Vec2 last_{};
    bool backThisFrame_ = false;
};

}  // namespace engine
