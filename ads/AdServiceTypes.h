#pragma once

namespace engine {
class Registry;
}

// The ad service's component type, for the screen designs.
void registerAdServiceTypes(engine::Registry& registry);
