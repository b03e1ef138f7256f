#pragma once
#include <cstdint>
#include <functional>

namespace engine {
class World;
}
namespace platform {
class Store;
}

namespace progress {

// The one door to the coin balance under "Coins": every payment and every price goes through
// it, so the balance never goes below 0 or past the 32-bit range, and a change reaches the
// store in the same save as what it pays for.
class Coins {
public:
    // Writes of the balance that go with a payment or a price (the flag it buys, the counters
    // a bonus rewards); they run before the one save.
    using Alongside = std::function<void()>;

    // Who hears a world's coin changes (its World::session<Coins::Watch>()): called with the
    // balance before and after every change the world's door writes; empty by default. The
    // soak listens here to tell the door's changes from any other write of "Coins".
    struct Watch {
        std::function<void(std::int32_t before, std::int32_t after)> observer;
    };

    explicit Coins(platform::Store& store, const Watch* watch = nullptr)
        : store_(store), watch_(watch) {}
    // The door of a world: its store, its changes told to its watch.
    static Coins of(engine::World& world);

    // The stored balance; a negative one (never written by the game) reads as 0.
    std::int32_t balance() const;

    // Adds amount (0 or more) to the balance, capped at the largest 32-bit value, runs
    // alongside and saves once. Returns the new balance.
    std::int32_t credit(std::int32_t amount, const Alongside& alongside = {});

    // The new player's balance, when the store has none yet; written without a save, for the
    // home screen's start, which saves it with its other defaults.
    void startIfMissing(std::int32_t initial);

    // Takes price (0 or more) from the balance when it holds at least that much, runs
    // alongside and saves once; true. A larger price changes nothing, alongside does not run
    // and nothing is saved; false.
    bool tryCharge(std::int32_t price, const Alongside& alongside = {});

private:
    void write(std::int32_t before, std::int32_t after, const Alongside& alongside);

    void tell(std::int32_t before, std::int32_t after) const;

    platform::Store& store_;
    const Watch* watch_;
};

}  // namespace progress
