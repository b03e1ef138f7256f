#pragma once

namespace engine {
class Registry;
}

// The level selection screen's component types, with their design fields and operations.
void registerLevelSelectionTypes(engine::Registry& registry);
