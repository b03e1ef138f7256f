#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {
class TextLabel;
}

// Shows a payment as coins flying from where they were won to the coin counter. The coins
// come from a pool made once when the object is created; as each one lands, the coin label
// is rewritten from the saved "Coins". It never changes the saved balance: callers store the
// new balance first, then ask for the flight.
class CoinFlight : public engine::Component {
public:

    engine::Ref<engine::TextLabel> coinUIText;  // the label the landing coins refresh
    engine::TemplateRef coinPrefab;             // the look of one flying coin
    engine::ObjectRef target;                   // where the coins fly to
    std::int32_t maxCoins = 0;                  // size of the pool at first
    std::deque<engine::ObjectRef> coinsQueue;   // the coins that are not flying
    float minAnimDuration = 0;                  // seconds
    float maxAnimDuration = 0;
    engine::Ease easeType = engine::Ease::OutQuad;
    float spread = 0;  // world units left or right of the start point
    engine::Vec3 targetPosition{};  // target's world position when the object was created

    // Coins that have landed since the object was created.
    std::int32_t landedCoins() const { return landed_; }
    void landedCoins(std::int32_t value) { landed_ = value; }

    void onCreated() override;

    void prepareCoins();
    // Flies `amount` coins from a world position to the target; returns at once. When every
    // pooled coin is in the air, the pool grows by one coin for each more. `landed`, if given,
    // runs once the last coin of this flight is in (at once when none flies), and never if
    // the flight goes with its screen first.
    void addCoins(engine::Vec3 collectedCoinPosition, std::int32_t amount, std::function<void()> landed = {});
    void animate(engine::Vec3 collectedCoinPosition, std::int32_t amount, std::function<void()> landed = {});

private:
    void addPooledCoin();
    void land(engine::ObjectRef coin);

    std::int32_t landed_ = 0;
};
