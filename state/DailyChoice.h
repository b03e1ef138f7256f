#pragma once
#include <string>

namespace state {

// Whether the puzzle screen plays the daily puzzle, and the day it is ("YYYY-MM-DD"): set by
// the home screen's daily button, cleared by every other way into a level.
struct DailyChoice {
    static bool playing;
    static std::string day;

    static void reset();
};

}  // namespace state
