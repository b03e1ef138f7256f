#pragma once

namespace engine {
class Registry;
}

// The background music's component type.
void registerMusicTypes(engine::Registry& registry);

// Program-start values of the music's class-level fields.
void resetMusicState();
