#pragma once
#include "engine/Math.h"

// A player's two clicks where one is meant, for the tests that check a button acts once.
namespace testing_support {

class HeadlessWorld;

enum class Clicks {
    SameFrame,           // two clicks queued before one frame runs
    TwoFingersTogether,  // two fingers down in one frame, lifted together in the next
    SecondFingerLater,   // two fingers down in one frame, lifted one frame apart
};

// Clicks at `first`, then at `second`, the given way; frames run as the way says.
void clickTwice(HeadlessWorld& hw, engine::Vec2 first, engine::Vec2 second, Clicks clicks);

}  // namespace testing_support
