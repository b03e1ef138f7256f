#include "play/hintManager.h"

#include <stdexcept>
#include <string>

#include "platform/Store.h"
#include "progress/SavedKeys.h"

bool hintManager::showHint(platform::Store& store, std::int32_t Cost) {
    // A negative price would pay the player (and could overflow the balance).
    if (Cost < 0) throw std::invalid_argument("hint price " + std::to_string(Cost) + " is negative");
    const char* coins = progress::keys::Coins.name;
    if (!store.hasKey(coins)) return false;
    const std::int32_t balance = store.getInt(coins);
    if (balance < Cost) return false;
    store.setInt(coins, balance - Cost);
    store.save();
    return true;
}
