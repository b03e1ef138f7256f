#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace state {

// The current category's size and highest unlocked level, carried from the screen that
// opens a category to the level selection and the puzzle's level end: each world's own
// (World::session).
struct CategoryLevels {
    // Until a category is opened in this world: 20 levels, 11 to 20 locked.
    std::int32_t totalNo = 20;
    std::int32_t unlockedLevel = 10;

    static CategoryLevels& of(engine::World& world);
};

}  // namespace state
