#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace platform {
class Store;
}

// The payment gate of both hints. A component without state: its class-level payForHint is
// what the puzzle calls.
class HintPayment : public engine::Component {
public:
    // Takes Cost coins from the saved "Coins" and saves. Refused (false, nothing written)
    // when the key is missing or the balance is smaller; a balance equal to the price is
    // enough and leaves 0.
    static bool payForHint(platform::Store& store, std::int32_t Cost);
};
