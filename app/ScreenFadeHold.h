#pragma once

namespace app {

// How long a new screen's cross-fade waits for the screen's pictures, on the wall clock: the
// frames' pace can't measure it, since a run with --fast makes hundreds of frames in the time
// the pictures' worker makes one picture. The frames go on while it waits (the new screen
// takes input at once, under the old one's picture); only the fade waits.
class ScreenFadeHold {
public:
    // 45 frames at 60 a second: past that what is there is shown.
    static constexpr double kLongestSeconds = 0.75;

    // A new screen (or the same at a new size) from `now`, in seconds of any steady clock.
    void begin(double now);
    // Whether the fade still waits at `now`, given whether the screen shows in full. Once it
    // has gone on (all there, or waited long enough) it does not wait again until the next begin.
    bool holds(double now, bool showsInFull);
    // Whether it waits at all, so that the caller can skip asking whether the screen shows in full.
    bool waiting() const { return waiting_; }

private:
    bool waiting_ = false;
    double since_ = 0;
};

}  // namespace app
