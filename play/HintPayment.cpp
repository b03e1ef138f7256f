#include "play/HintPayment.h"

#include <stdexcept>
#include <string>

#include "engine/World.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

bool HintPayment::payForHint(engine::World& world, std::int32_t Cost) {
    // A negative price would pay the player (and could overflow the balance).
    if (Cost < 0) throw std::invalid_argument("hint price " + std::to_string(Cost) + " is negative");
    if (!world.store().hasKey(progress::keys::Coins.name)) return false;
    return progress::Coins::of(world).tryCharge(Cost);
}
