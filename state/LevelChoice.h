#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace state {

// The current level for every screen: the level selection sets it when a level is chosen,
// the reader when it loads one, and the puzzle screen shows it. Each world's own
// (World::session).
struct LevelChoice {
    std::int32_t levelNumber = 0;  // 0 until a level is chosen or loaded

    static LevelChoice& of(engine::World& world);
};

}  // namespace state
