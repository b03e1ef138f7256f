#pragma once
#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class World;

// Touches and keys. Backends and tests queue events at any time; step 1 of each frame
// dispatches them: a press goes to the topmost object under the finger that takes it
// (interactable buttons first, then circle areas), the release to the object that was pressed.
class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // --- queued by backends and tests (screen pixels, origin top-left)
    void pointerDown(int finger, Vec2 screen);
    void pointerMove(int finger, Vec2 screen);
    void pointerUp(int finger);
    void backKey();

    // --- read by the game
    int touchCount() const;
    // Position of the first finger down (or the last known position).
    Vec2 pointerPosition() const { return last_; }
    bool pointerHeld() const { return touchCount() > 0; }
    // The back key went down during this frame's events.
    bool backKeyDown() const { return backThisFrame_; }

    void dispatch();

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        int finger;
        Vec2 screen;
    };
    void press(int finger, Vec2 screen);
    void release(int finger);

    World& world_;
    std::vector<Event> queue_;
    std::map<int, Vec2> fingers_;   // fingers down after dispatch
    std::map<int, ObjectRef> pressed_;  // object each finger pressed
    Vec2 last_{};
    bool backThisFrame_ = false;
};

}  // namespace engine
