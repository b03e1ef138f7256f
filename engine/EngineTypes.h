#pragma once

namespace engine {

class Registry;

// Adds the engine's own component types (UI elements, circle areas, line drawer) and their
// design fields to a registry.
void registerEngineTypes(Registry& registry);

}  // namespace engine
