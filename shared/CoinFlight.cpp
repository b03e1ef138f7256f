/*
 * Flies pooled coin objects from a point to a target with tweens and refreshes the counter's label
 * as they land. A coin leaves the front of coinsQueue, is made active and tweened, and rejoins the
 * back on landing, so the queue holds only coins at rest. The coins of one flight share a count,
 * and the last landing runs the caller's callback.
 */
#include "shared/CoinFlight.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"
#include "sound/SoundEffects.h"


void CoinFlight::onCreated() {
    world().live<CoinFlight>() = refAs<CoinFlight>();
    // Taken once, so coins fly to where the target stood at creation even if it moves later.
    targetPosition = target.get("CoinFlight.target").position();
    prepareCoins();
}

void CoinFlight::prepareCoins() {
    // Each call adds maxCoins more to the queue; at zero none are made, and animate() creates them
    // as needed.
    for (std::int32_t i = 0; i < maxCoins; ++i) addPooledCoin();
}

void CoinFlight::addPooledCoin() {
    if (!coinPrefab) throw engine::MissingObject("CoinFlight.coinPrefab");
    engine::ObjectRef coin = world().instantiate(coinPrefab, object());
    coin.get("coin").setActive(false);
    coinsQueue.push_back(coin);
}

void CoinFlight::addCoins(engine::Vec3 collectedCoinPosition, std::int32_t amount,
                            std::function<void()> landed) {
    world().log().write("AddCoins");
    animate(collectedCoinPosition, amount, std::move(landed));
}

void CoinFlight::animate(engine::Vec3 collectedCoinPosition, std::int32_t amount,
                           std::function<void()> landed) {
    // No coin would land to run the callback, so it runs here, before the call returns.
    if (amount <= 0) {
        if (landed) landed();
        return;
    }
    platform::Random& random = world().random();
    const engine::Ref<CoinFlight> self = refAs<CoinFlight>();
    // The coins of this flight still in the air, and what runs when the last is in.
    struct Flight {
        std::int32_t flying;
        std::function<void()> landed;
    };
    // Shared by this flight's completion callbacks, which run after animate() has returned;
    // overlapping flights each keep their own count.
    const auto flight = std::make_shared<Flight>(Flight{amount, std::move(landed)});
    for (std::int32_t i = 0; i < amount; ++i) {
        // Quick payments can outrun the landings: the pool grows instead of a flight
        // falling short.
        if (coinsQueue.empty()) addPooledCoin();
        const engine::ObjectRef coin = coinsQueue.front();
        coinsQueue.pop_front();
        engine::GameObject& c = coin.get("pooled coin");
        c.setActive(true);
        const float offset = random.range(-spread, spread);
        c.setPosition(collectedCoinPosition + engine::Vec3{offset, 0, 0});
        const float duration = random.range(minAnimDuration, maxAnimDuration);
        // The handle, not `this`: the landing must not outlive the component.
        world().tweens().move(coin, targetPosition, duration)
            .setEase(easeType)
            .setSnapping(false)
            .onComplete([self, coin, flight] {
                CoinFlight* manager = self.tryGet();
                if (manager == nullptr) return;
                manager->land(coin);
                SoundEffects::playEffect(manager->world(), "CoinTick");
                // For an amount of 3 the count goes 3, 2, 1, 0, and the callback runs on the third
                // landing, after land() has refreshed the label.
                if (--flight->flying == 0 && flight->landed) flight->landed();
            });
    }
}

void CoinFlight::land(engine::ObjectRef coin) {
    coin.get("landed coin").setActive(false);
    coinsQueue.push_back(coin);
    // The text is the saved total, not a running count, so the first landing already shows the
    // whole new balance.
    coinUIText.get("CoinFlight.coinUIText").text =
        std::to_string(world().store().getInt(progress::keys::Coins.name));
    ++landed_;
}

