#include "play/HintPayment.h"

#include <stdexcept>
#include <string>

#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

bool HintPayment::payForHint(platform::Store& store, std::int32_t Cost) {
    // A negative price would pay the player (and could overflow the balance).
    if (Cost < 0) throw std::invalid_argument("hint price " + std::to_string(Cost) + " is negative");
    if (!store.hasKey(progress::keys::Coins.name)) return false;
    return progress::Coins(store).tryCharge(Cost);
}
