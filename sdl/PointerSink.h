#pragma once
#include "engine/Input.h"
#include "engine/Math.h"

namespace sdl {

// Where presses, moves, releases and the back key go, in reference pixels. The app puts
// the ad overlay in front of the engine's input this way; tests and plain runs pass the
// engine's input straight through.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void pointerDown(int finger, engine::Vec2 reference) = 0;
    virtual void pointerMove(int finger, engine::Vec2 reference) = 0;
    virtual void pointerUp(int finger) = 0;
    virtual void backKey() = 0;
};

class EngineInputSink final : public PointerSink {
public:
    explicit EngineInputSink(engine::Input& input) : input_(input) {}
    void pointerDown(int finger, engine::Vec2 p) override { input_.pointerDown(finger, p); }
    void pointerMove(int finger, engine::Vec2 p) override { input_.pointerMove(finger, p); }
    void pointerUp(int finger) override { input_.pointerUp(finger); }
    void backKey() override { input_.backKey(); }

private:
    engine::Input& input_;
};

}  // namespace sdl
