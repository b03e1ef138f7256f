#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class World;
}

// The payment gate of both hints. A component without state: its class-level payForHint is
// what the puzzle calls.
class HintPayment : public engine::Component {
public:
    // Takes Cost coins from the world's saved "Coins" and saves. Refused (false, nothing written)
    // when the key is missing or the balance is smaller; a balance equal to the price is
    // enough and leaves 0.
    static bool payForHint(engine::World& world, std::int32_t Cost);
};
