#pragma once

namespace engine {
class Registry;
}

// The ad service's component type, for the screen designs.
void registerAdServiceTypes(engine::Registry& registry);
// Puts the ad service's class-level fields (the live service, the interstitial cap) back
// to their program-start values.
void resetAdServiceState();
