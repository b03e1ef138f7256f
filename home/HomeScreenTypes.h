#pragma once

namespace engine {
class Registry;
}

// The home screen's component types (its controller, category buttons, category builder,
// the category opener), with their design fields and operations.
void registerHomeScreenTypes(engine::Registry& registry);

// Program-start values of the home screen's class-level fields (the cross-screen ones are
// state/'s).
void resetHomeScreenState();
