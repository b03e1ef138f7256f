// Network reachability in the browser: what the browser itself believes.
#include <emscripten.h>

#include "sdl/SdlAppServices.h"

namespace {
EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });
}

namespace sdl {

bool SdlAppServices::networkReachable() const { return browserOnline() != 0; }

}  // namespace sdl
