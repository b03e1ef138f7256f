/*
 * Blocks the caller until an SDL event arrives or a time limit passes, choosing on each call
 * between SDL's own wait and a polling loop.
 */
#include "sdl/EventWait.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {
constexpr int kStepMs = 20;

bool windowSystemWaits() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
}  // namespace

bool waitForEvent(SDL_Event& event, int timeoutMs) {
    if (windowSystemWaits()) return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
        if (SDL_PollEvent(&event) != 0) return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return false;
        // The last sleep is cut to the time left: a timeout of 50 sleeps about 20, 20 and 10 ms.
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(kStepMs, end - now)));
    }
}

}  // namespace sdl
