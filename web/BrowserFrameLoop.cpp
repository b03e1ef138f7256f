// The browser's frame loop: the page calls one step before each repaint, at the display's
// rate, and stops calling while the tab is hidden. main() returns at once; the program lives
// on in the callback until the run is over.
#include <emscripten.h>

#include "app/FrameLoop.h"

// The page keeps the step times, for the frame-time figure of its test, and shows its closing
// screen when the run is over.
EM_JS(void, ww_page_step_time, (double ms), { if (Module.wwStepTime) Module.wwStepTime(ms); });
EM_JS(void, ww_page_ended, (int code), { if (Module.wwEnded) Module.wwEnded(code); });

namespace app {

namespace {
std::unique_ptr<FrameDriver> program;

void frame() {
    const double started = emscripten_get_now();
    const bool more = program->step();
    ww_page_step_time(emscripten_get_now() - started);
    if (more) return;
    const int code = program->finish();
    emscripten_cancel_main_loop();
    // As on the desktop: the world goes, then the store, the sound and the window close.
    program.reset();
    ww_page_ended(code);
}
}  // namespace

int runFrames(std::unique_ptr<FrameDriver> driver) {
    program = std::move(driver);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

}  // namespace app
