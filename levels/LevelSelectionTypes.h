#pragma once

namespace engine {
class Registry;
}

// The level selection screen's component types, with their design fields and operations.
void registerLevelSelectionTypes(engine::Registry& registry);

// Program-start values of the level selection screen's class-level fields (the
// cross-screen ones are state/'s).
void resetLevelSelectionState();
