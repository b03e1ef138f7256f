#pragma once

namespace engine {
class Registry;
}

// The level file reader's component type.
void registerContentTypes(engine::Registry& registry);
