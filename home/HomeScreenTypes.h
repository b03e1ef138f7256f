#pragma once

namespace engine {
class Registry;
}

// The home screen's component types (its controller, category buttons, category builder,
// coin flight, the category opener), with their design fields and operations.
void registerHomeScreenTypes(engine::Registry& registry);

// Program-start values of the class-level fields of the home screen's companions.
// (btnLogic and cat_selection reset themselves through the game's reset list.)
void resetHomeScreenState();
