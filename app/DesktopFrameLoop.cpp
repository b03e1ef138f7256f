/*
 * Runs frames in a blocking loop, with no rest after the last.
 */
#include "app/FrameLoop.h"

namespace app {

int runFrames(std::unique_ptr<FrameDriver> driver) {
    while (driver->step()) driver->rest();
    return driver->finish();
}

}  // namespace app
