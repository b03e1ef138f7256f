#include "sdl/SdlAppServices.h"

#include <SDL.h>

#include "platform/Log.h"

namespace sdl {

// In the browser SDL opens the address in a new tab.
void SdlAppServices::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        log_.write("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace sdl
