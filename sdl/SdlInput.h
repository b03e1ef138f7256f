#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

union SDL_Event;

namespace sdl {

class Letterbox;
class PointerSink;

// Turns SDL's mouse, touch and key events into the engine's input, in reference pixels
// (the engine's screen space is the 1080 x 1920 design). The mouse is finger 0; real
// touches get fingers 1, 2, ... for as long as they are down. Escape and the phone's back
// key are the back key. A press in the bars outside the design goes nowhere; a finger that
// moves out is held at the edge.
class SdlInput {
public:
    explicit SdlInput(PointerSink& sink) : input_(sink) {}

    // True when the event was an input event (handled here).
    bool handle(const SDL_Event& event, const Letterbox& box);
    // Lifts every finger that is down: the window lost focus, so no release would come.
    void releaseAll();
    int fingersDown() const { return static_cast<int>(touches_.size()) + (mouseDown_ ? 1 : 0); }

private:
    struct Touch {
        std::int64_t sdlId;
        int finger;
    };
    void down(int finger, engine::Vec2 reference, const Letterbox& box, bool& accepted);
    int touchFinger(std::int64_t sdlId) const;
    int freeFinger() const;

    PointerSink& input_;
    bool mouseDown_ = false;
    std::vector<Touch> touches_;
};

}  // namespace sdl
