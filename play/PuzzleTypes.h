#pragma once

namespace engine {
class Registry;
}

// The puzzle screen's component types (its controller, tiles, connecting line and in-level
// display), with their design fields and operations.
void registerPuzzleTypes(engine::Registry& registry);
