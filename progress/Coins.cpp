/*
 * Reads and changes the saved coin balance. Payments and charges check the amount, work out the
 * new balance from the current one and pass both to write, which fixes the order: accompanying
 * writes, balance, save, observer. The first balance takes a shorter path without a save.
 */
#include "progress/Coins.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/World.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kKey = keys::Coins.name;

void requireNotNegative(std::int32_t amount, const char* what) {
    if (amount < 0)
        throw std::invalid_argument(std::string(what) + " of " + std::to_string(amount) +
                                    " coins: amounts are never negative");
}

}  // namespace

// The watch lives in the world's session, so every door made this way for one world reports to the
// same observer.
Coins Coins::of(engine::World& world) { return Coins(world.store(), &world.session<Watch>()); }

void Coins::tell(std::int32_t before, std::int32_t after) const {
    if (watch_ != nullptr && watch_->observer) watch_->observer(before, after);
}

std::int32_t Coins::balance() const { return std::max<std::int32_t>(0, store_.getInt(kKey)); }

std::int32_t Coins::credit(std::int32_t amount, const Alongside& alongside) {
    requireNotNegative(amount, "a payment");
    const std::int32_t before = balance();
    // Summed in 64 bits so that the cap can be applied before narrowing: 2147483640 + 25 becomes
    // 2147483647 instead of overflowing.
    const std::int64_t sum = std::int64_t{before} + amount;
    const std::int32_t after = static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    write(before, after, alongside);
    return after;
}

void Coins::startIfMissing(std::int32_t initial) {
    requireNotNegative(initial, "a first balance");
    if (store_.hasKey(kKey)) return;
    store_.setInt(kKey, initial);
    tell(0, initial);
}

bool Coins::tryCharge(std::int32_t price, const Alongside& alongside) {
    requireNotNegative(price, "a price");
    const std::int32_t before = balance();
    // Compared before subtracting, so the result cannot fall below 0. A price equal to the balance
    // is accepted and leaves 0.
    if (price > before) return false;
    write(before, before - price, alongside);
    return true;
}

void Coins::write(std::int32_t before, std::int32_t after, const Alongside& alongside) {
    // What the change pays for is written first: if it fails, the balance stays as it was.
    if (alongside) alongside();
    store_.setInt(kKey, after);
    store_.save();
    // Told after the save, so an observer hears of a change once it has been stored.
    tell(before, after);
}

}  // namespace progress
