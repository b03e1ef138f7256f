// The browser's frame loop: each part of the start is a task of its own (the page stays
// responsive while the first screen is made), each step one animation frame of the page, and
// main() returns at once; the program lives on in the callbacks until the run is over. While
// nothing moves the loop asks for no frames at all: it wakes on input, on the page being
// shown, and on a timer for the world's next delayed call. The browser gives no animation frames to a hidden
// page, so the loop stops there by itself.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>

#include "app/FrameLoop.h"

// The page keeps the step times, for the frame-time figure of its test, and shows its closing
// screen when the run is over, or its message when it never began.
EM_JS(void, ww_page_step_time, (double ms), { if (Module.wwStepTime) Module.wwStepTime(ms); });
EM_JS(void, ww_page_ended, (int code), { if (Module.wwEnded) Module.wwEnded(code); });
EM_JS(void, ww_page_start_failed, (int code), { if (Module.wwStartFailed) Module.wwStartFailed(code); });
// What can change the picture while the loop rests: input, the window's shape, the page being
// shown. Listened to ahead of SDL's own handlers, which queue the event the step then reads.
EM_JS(void, ww_page_watch_wakes, (), {
  const wake = () => { if (Module._ww_wake) Module._ww_wake(); };
  const events = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
    'focus', 'blur', 'orientationchange', 'fullscreenchange', 'pageshow', 'popstate'];
  for (const type of events) window.addEventListener(type, wake, { capture: true, passive: true });
  document.addEventListener('visibilitychange', wake);
});

namespace {
std::unique_ptr<app::FrameDriver> program;
bool startOver = false;   // the start's parts are done: frames may come
bool frameAsked = false;  // an animation frame is on its way
long wakeTimer = 0;       // the timer of a rest, 0 when there is none

void frame();

EM_BOOL onAnimationFrame(double, void*) {
    frameAsked = false;
    frame();
    return EM_FALSE;
}

void askFrame() {
    if (frameAsked || !program || !startOver) return;
    frameAsked = true;
    emscripten_request_animation_frame(onAnimationFrame, nullptr);
}

void onWakeTimer(void*) {
    wakeTimer = 0;
    askFrame();
}

void frame() {
    if (wakeTimer != 0) {
        emscripten_clear_timeout(wakeTimer);
        wakeTimer = 0;
    }
    const double started = emscripten_get_now();
    const bool more = program->step();
    ww_page_step_time(emscripten_get_now() - started);
    if (!more) {
        const int code = program->finish();
        // As on the desktop: the world goes, then the store, the sound and the window close.
        program.reset();
        ww_page_ended(code);
        return;
    }
    const double rest = program->restBeforeNextStep();
    if (rest <= 0) askFrame();
    else if (std::isfinite(rest)) wakeTimer = emscripten_set_timeout(onWakeTimer, rest * 1000.0, nullptr);
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ww_wake() { askFrame(); }

// The page has put the files that come after the first frame (sounds, meanings) in place.
extern "C" EMSCRIPTEN_KEEPALIVE void ww_files_arrived() {
    if (!program) return;
    program->filesArrived();
    askFrame();
}

namespace app {

namespace {
// One part of the start, then back to the browser until the next.
void startPart(void*) {
    switch (program->startPart()) {
        case FrameDriver::Start::More: emscripten_set_timeout(startPart, 0, nullptr); return;
        case FrameDriver::Start::Failed: {
            const int code = program->startExitCode();
            program.reset();
            endBeforeFrames(code);
            return;
        }
        case FrameDriver::Start::Ready:
            startOver = true;
            ww_page_watch_wakes();
            askFrame();
            return;
    }
}
}  // namespace

int runFrames(std::unique_ptr<FrameDriver> driver) {
    program = std::move(driver);
    startPart(nullptr);
    return 0;
}

int endBeforeFrames(int code) {
    ww_page_start_failed(code);
    return code;
}

}  // namespace app
