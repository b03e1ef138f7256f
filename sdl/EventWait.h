#pragma once
#include <SDL.h>

namespace sdl {

// Waits up to timeoutMs for an event (true, in `event`) like SDL_WaitEventTimeout. On video
// drivers without a window system to wait on (offscreen, dummy) SDL would poll every
// millisecond; there nothing but a quit can come, so this sleeps in steps of a few
// centiseconds between polls instead.
bool waitForEvent(SDL_Event& event, int timeoutMs);

}  // namespace sdl
