#include "app/FrameLoop.h"

namespace app {

int runFrames(std::unique_ptr<FrameDriver> driver) {
    while (driver->step()) driver->rest();
    return driver->finish();
}

int endBeforeFrames(int code) { return code; }

}  // namespace app
