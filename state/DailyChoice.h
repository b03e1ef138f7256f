#pragma once
#include <string>

namespace engine {
class World;
}

namespace state {

// Whether the puzzle screen plays the daily puzzle, and the day it is ("YYYY-MM-DD"): set by
// the home screen's daily button, cleared by every other way into a level. Each world's own
// (World::session).
struct DailyChoice {
    bool playing = false;
    std::string day;

    static DailyChoice& of(engine::World& world);
};

}  // namespace state
