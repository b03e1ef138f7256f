#pragma once

namespace engine {
class Registry;
}

// The sound-effects player's and the background music's component types.
void registerSoundTypes(engine::Registry& registry);
