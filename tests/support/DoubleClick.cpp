/*
 * Queues two clicks on a headless world's input, where the placing of the frame steps between the
 * pointer events makes the difference between the three ways.
 */
#include "tests/support/DoubleClick.h"

#include "engine/Input.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

void clickTwice(HeadlessWorld& hw, engine::Vec2 first, engine::Vec2 second, Clicks clicks) {
    engine::Input& input = hw.world().input();
    switch (clicks) {
        case Clicks::SameFrame:
            input.pointerDown(0, first);
            input.pointerUp(0);
            input.pointerDown(0, second);
            input.pointerUp(0);
            hw.step();
            break;
        case Clicks::TwoFingersTogether:
            input.pointerDown(0, first);
            input.pointerDown(1, second);
            hw.step();
            // Both lifts are queued before the step, so one frame sees them together.
            input.pointerUp(0);
            input.pointerUp(1);
            hw.step();
            break;
        case Clicks::SecondFingerLater:
            input.pointerDown(0, first);
            input.pointerDown(1, second);
            hw.step();
            // Each release runs its own frame, so finger 1 is still down while the first lift is
            // handled.
            hw.release(0);
            hw.release(1);
            break;
    }
}

}  // namespace testing_support
