#pragma once

namespace engine {
class Registry;
}

// The home screen's component types (its controller, category buttons, category builder,
// the category opener), with their design fields and operations.
void registerHomeScreenTypes(engine::Registry& registry);
