#include "sdl/SdlAppServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
namespace {
// A function of its own rather than EM_ASM: EM_ASM's $0 is no C++ identifier, an error under
// -Wpedantic -Werror.
EM_JS(void, ww_page_vibrate, (int milliseconds), { if (navigator.vibrate) navigator.vibrate(milliseconds); });
}  // namespace
#endif

namespace sdl {

// In the browser SDL opens the address in a new tab.
void SdlAppServices::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        log_.write("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace sdl

void sdl::SdlAppServices::vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
    ww_page_vibrate(milliseconds);
#endif
}
