/*
 * Keeps a flag and a start time: begin sets both, and holds drops the flag once waiting should
 * end.
 */
#include "app/ScreenFadeHold.h"

namespace app {

void ScreenFadeHold::begin(double now) {
    waiting_ = true;
    since_ = now;
}

bool ScreenFadeHold::holds(double now, bool showsInFull) {
    if (waiting_ && (showsInFull || now - since_ >= kLongestSeconds)) waiting_ = false;
    return waiting_;
}

}  // namespace app
