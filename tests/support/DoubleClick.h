#pragma once
#include <ostream>

#include "engine/Math.h"

// A player's two clicks where one is meant, for the tests that check a button acts once.
namespace testing_support {

class HeadlessWorld;

enum class Clicks {
    SameFrame,           // two clicks queued before one frame runs
    TwoFingersTogether,  // two fingers down in one frame, lifted together in the next
    SecondFingerLater,   // two fingers down in one frame, lifted one frame apart
};

// The way's name, for parameterised tests' names.
inline const char* nameOf(Clicks clicks) {
    switch (clicks) {
    case Clicks::SameFrame: return "SameFrame";
    case Clicks::TwoFingersTogether: return "TwoFingersTogether";
    case Clicks::SecondFingerLater: return "SecondFingerLater";
    }
    return "?";
}
inline void PrintTo(Clicks clicks, std::ostream* os) { *os << nameOf(clicks); }

// Clicks at `first`, then at `second`, the given way; frames run as the way says.
void clickTwice(HeadlessWorld& hw, engine::Vec2 first, engine::Vec2 second, Clicks clicks);

}  // namespace testing_support
