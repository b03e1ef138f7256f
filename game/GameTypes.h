#pragma once

namespace engine {
class Registry;
}

// Adds every game component type, its design fields and its operations to a registry.
void registerGameTypes(engine::Registry& registry);
