#pragma once
#include <memory>

namespace app {

// What the frame loop drives: the program, one frame per step.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // One frame: events, the game's step, drawing. False once the run is over (the player
    // quit, the script ended or failed, --frames were made).
    virtual bool step() = 0;
    // Between two frames of a loop of our own: waits out the rest of the frame, or while the
    // window is away, until something happens.
    virtual void rest() = 0;
    // After the last frame: the program's exit code.
    virtual int finish() = 0;
};

// Runs the driver's frames. On the desktop a loop of its own, returning finish()'s code; in
// the browser each frame is one animation callback of the page, so this returns 0 at once
// and the frames go on after main() has returned.
int runFrames(std::unique_ptr<FrameDriver> driver);

}  // namespace app
