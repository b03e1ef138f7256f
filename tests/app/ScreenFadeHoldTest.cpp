// A new screen's fade waits for its pictures on the wall clock, whatever the frames' pace: a
// run with --fast makes a frame a millisecond, and the wait must not end after 45 of them.
#include <gtest/gtest.h>

#include "app/ScreenFadeHold.h"

namespace {

using app::ScreenFadeHold;

TEST(ScreenFadeHold, WaitsForThePicturesOnTheWallClockAtAnyFramePace) {
    struct Case {
        const char* what;
        double frameSeconds;
        double picturesAt;  // < 0: never
        double goesOnAt;    // when the fade goes on
    } cases[] = {
        {"a frame a millisecond, pictures at 0.3 s", 0.001, 0.3, 0.3},
        {"a frame a millisecond, pictures never", 0.001, -1, ScreenFadeHold::kLongestSeconds},
        {"60 frames a second, pictures at 0.1 s", 1.0 / 60, 0.1, 0.1},
        {"60 frames a second, pictures never", 1.0 / 60, -1, ScreenFadeHold::kLongestSeconds},
        {"pictures there at once", 0.001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFadeHold hold;
        const double start = 100;
        hold.begin(start);
        double wentOn = -1;
        for (double t = 0; t < 2 && wentOn < 0; t += c.frameSeconds) {
            const bool full = c.picturesAt >= 0 && t >= c.picturesAt - 1e-9;
            if (!hold.holds(start + t, full)) wentOn = t;
        }
        EXPECT_NEAR(wentOn, c.goesOnAt, c.frameSeconds + 1e-9);
        // Gone on, it does not wait again for pictures missing later (a panel's, a stand-in's).
        EXPECT_FALSE(hold.holds(start + wentOn + 0.01, false));
        EXPECT_FALSE(hold.waiting());
        // The next screen waits again.
        hold.begin(start + 5);
        EXPECT_TRUE(hold.holds(start + 5.1, false));
    }
}

}  // namespace
