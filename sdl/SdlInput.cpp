/*
 * Feeds SDL's mouse, touch and key events to a PointerSink as numbered fingers. handle() maps a
 * window position through the Letterbox it is given, then reports a press, move or release; moves
 * and releases pass only after an accepted press. That memory is mouseDown_ for the mouse and
 * touches_ for real touches, where SDL's id is paired with the finger number in use. releaseAll()
 * empties both, so events that straggle in afterwards are dropped until a new press.
 */
#include "sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "sdl/Letterbox.h"
#include "sdl/PointerSink.h"

namespace sdl {

// Reports the press and tells the caller whether it counted: a refused press leaves no trace in
// mouseDown_ or touches_, so its moves and release are dropped too.
void SdlInput::down(int finger, engine::Vec2 reference, const Letterbox& box, bool& accepted) {
    // Anywhere the window shows: objects anchored to its edges may lie past the design's frame.
    accepted = box.insideVisible(reference);
    if (accepted) input_.pointerDown(finger, reference);
}

int SdlInput::touchFinger(std::int64_t sdlId) const {
    for (const Touch& t : touches_)
        if (t.sdlId == sdlId) return t.finger;
    return -1;
}

// Takes the lowest number from 1 up that no touch holds, since 0 is the mouse. With fingers 1 and
// 2 down and 1 lifted, the next touch gets 1 again.
int SdlInput::freeFinger() const {
    for (int f = 1;; ++f) {
        const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                       [f](const Touch& t) { return t.finger == f; });
        if (!taken) return f;
    }
}

bool SdlInput::handle(const SDL_Event& e, const Letterbox& box) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // Touches arrive as touch events; their mouse copies are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (mouseDown_) return true;
            const engine::Vec2 r = box.windowToReference(
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            down(0, r, box, mouseDown_);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Pushed events do not update SDL's mouse state, so the button is tracked here.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            const engine::Vec2 r = box.windowToReference(
                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            input_.pointerMove(0, box.clampToVisible(r));
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (!mouseDown_) return true;
            const engine::Vec2 r = box.windowToReference(
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            // The release carries no position, so the pointer is moved to the final spot first.
            input_.pointerMove(0, box.clampToVisible(r));
            input_.pointerUp(0);
            mouseDown_ = false;
            return true;
        }
        case SDL_FINGERDOWN: {
            if (touchFinger(e.tfinger.fingerId) >= 0) return true;
            const int finger = freeFinger();
            // SDL gives touch positions as fractions of the window: 0.5 across a window 540 wide
            // is 270.
            const engine::Vec2 window{e.tfinger.x * static_cast<float>(box.windowWidth()),
                                      e.tfinger.y * static_cast<float>(box.windowHeight())};
            bool accepted = false;
            down(finger, box.windowToReference(window), box, accepted);
            if (accepted) touches_.push_back({e.tfinger.fingerId, finger});
            return true;
        }
        case SDL_FINGERMOTION: {
            const int finger = touchFinger(e.tfinger.fingerId);
            if (finger < 0) return true;
            const engine::Vec2 window{e.tfinger.x * static_cast<float>(box.windowWidth()),
                                      e.tfinger.y * static_cast<float>(box.windowHeight())};
            input_.pointerMove(finger, box.clampToVisible(box.windowToReference(window)));
            return true;
        }
        case SDL_FINGERUP: {
            const int finger = touchFinger(e.tfinger.fingerId);
            if (finger < 0) return true;
            input_.pointerUp(finger);
            std::erase_if(touches_, [&](const Touch& t) { return t.finger == finger; });
            return true;
        }
        case SDL_KEYDOWN:
            // Holding the key repeats the event; only the first press counts as back.
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input_.backKey();
            return true;
        default:
            return false;
    }
}

void SdlInput::releaseAll() {
    if (mouseDown_) input_.pointerUp(0);
    mouseDown_ = false;
    for (const Touch& t : touches_) input_.pointerUp(t.finger);
    touches_.clear();
}

}  // namespace sdl
