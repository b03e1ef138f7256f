#pragma once
#include <memory>

namespace app {

// What the frame loop drives: the program, its start a part at a time, then one frame per step.
class FrameDriver {
public:
    enum class Start { More, Ready, Failed };

    virtual ~FrameDriver() = default;
    // One part of the start (the window; the sound, store and world; the game files' check;
    // the first screen; its pictures; its texts), so that a browser gets its thread back
    // between them: More while parts remain, then Ready, or Failed (the log says why, and a
    // window or the page shows it): the program then ends with startExitCode().
    virtual Start startPart() = 0;
    virtual int startExitCode() const = 0;
    // One frame: events, the game's step, drawing. False once the run is over (the player
    // quit, the script ended or failed, --frames were made).
    virtual bool step() = 0;
    // Between two frames of a loop of our own: waits out the rest of the frame, or while the
    // window is away, until something happens.
    virtual void rest() = 0;
    // Between two frames of a loop that returns to the browser: how long the loop may wait for
    // input (or the page being shown) before the next step; 0 for at once, infinity for no
    // timer at all. The driver counts the wait as rest, as rest() does.
    virtual double restBeforeNextStep() = 0;
    // After the last frame: the program's exit code.
    virtual int finish() = 0;
    // Files the program looks for came after its start (the browser's late download).
    virtual void filesArrived() {}
};

// Starts the driver, then runs its frames. On the desktop a loop of its own, returning
// finish()'s code (or endBeforeFrames' when the start failed); in the browser each part of
// the start is a task of its own and each frame one animation callback of the page, so this
// returns 0 at once and the program goes on after main() has returned.
int runFrames(std::unique_ptr<FrameDriver> driver);

// The program ends before its first frame (a bad option, --help, a failed start), with this
// exit code. On the desktop it returns the code; in the browser the page is told too and
// shows what the program said as its own message, since nothing else will.
int endBeforeFrames(int code);

}  // namespace app
