// The browser's back gesture as the phone's back key: the page catches the gesture (its
// history entry is popped) and calls this, which hands SDL the key as a phone would.
#include <SDL.h>
#include <emscripten.h>

#include <array>

extern "C" EMSCRIPTEN_KEEPALIVE void ww_back_key() {
    for (const Uint32 type : std::array<Uint32, 2>{SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}
