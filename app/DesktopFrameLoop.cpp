/*
 * Drives the program on a thread of its own: start parts run back to back, then step and rest
 * alternate until step says stop.
 */
#include "app/FrameLoop.h"

namespace app {

int runFrames(std::unique_ptr<FrameDriver> driver) {
    FrameDriver::Start started = FrameDriver::Start::More;
    while (started == FrameDriver::Start::More) started = driver->startPart();
    if (started == FrameDriver::Start::Failed) return endBeforeFrames(driver->startExitCode());
    while (driver->step()) driver->rest();
    return driver->finish();
}

int endBeforeFrames(int code) { return code; }

}  // namespace app
