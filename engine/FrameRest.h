#pragma once
#include <cstdint>

#include "engine/ui/DrawList.h"

namespace engine {

class World;

// Lets a frame loop rest while nothing can change: it tells whether a frame's draw list
// must be drawn at all (it differs from the one on screen) and how long the loop may wait
// for input before it runs the next frame.
//
// The loop rests only once a frame has come out the same as the one shown before and the
// world has nothing running (World::secondsUntilChange); then it waits until the next timer
// is due, but never longer than kLongestRest: every-frame hooks that watch the clock (a
// time-out) still get a frame a few times a second, and it draws nothing if it changes
// nothing.
class FrameRest {
public:
    static constexpr double kLongestRest = 0.25;

    // After the frame's step, with its draw list: true when it must be drawn and presented.
    // It then counts as the one on screen.
    bool needsDrawing(const DrawList& list);
    // The picture on screen is gone or stale (shown, resized, a new render device): the next
    // frame is drawn whatever it holds.
    void forget();
    // Seconds the loop may wait for input before the next frame: 0 while anything moves or
    // the last frame changed what is shown. otherSeconds: the time until something outside
    // the world is due (an ad network's event), infinity when nothing is.
    double restSeconds(const World& world, double otherSeconds) const;

    std::uint64_t framesDrawn() const { return drawn_; }

private:
    DrawList shown_;
    bool haveShown_ = false;
    bool lastChanged_ = true;
    std::uint64_t drawn_ = 0;
};

}  // namespace engine
