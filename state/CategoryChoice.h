#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace state {

// The category the level selection and puzzle screens load levels from: each world's own
// (World::session), kept across its screens.
struct CategoryChoice {
    std::int32_t categoryNumber = 0;  // 0 until a category is first set

    static CategoryChoice& of(engine::World& world);
};

}  // namespace state
