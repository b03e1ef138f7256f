#pragma once

namespace engine {
class Registry;
}

// The experience handler's component type.
void registerProgressTypes(engine::Registry& registry);
