#include "sdl/SdlAppServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include "platform/Log.h"

namespace sdl {

// In the browser SDL opens the address in a new tab.
void SdlAppServices::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        log_.write("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace sdl

void sdl::SdlAppServices::vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
#endif
}
