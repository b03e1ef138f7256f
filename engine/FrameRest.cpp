/*
 * Compares each frame's draw list with a stored copy of the last one, and derives the loop's wait
 * from that result, so needsDrawing must run before restSeconds.
 */
#include "engine/FrameRest.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

bool FrameRest::needsDrawing(const DrawList& list) {
    lastChanged_ = !haveShown_ || list != shown_;
    if (lastChanged_) {
        shown_ = list;
        haveShown_ = true;
        ++drawn_;
    }
    return lastChanged_;
}

void FrameRest::forget() {
    haveShown_ = false;
    shown_.items.clear();
    lastChanged_ = true;
}

double FrameRest::restSeconds(const World& world, double otherSeconds) const {
    if (lastChanged_) return 0;
    const double seconds = std::min(world.secondsUntilChange(), otherSeconds);
    // Written as a negation so that NaN, like zero or an overdue time, gives no wait.
    if (!(seconds > 0)) return 0;
    return std::min(seconds, kLongestRest);
}

}  // namespace engine
