#pragma once

namespace engine {
class Registry;
}

// The component types of more than one screen (the coin flight), with their design fields.
void registerSharedTypes(engine::Registry& registry);
