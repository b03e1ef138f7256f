// The coin flight: coins from the pool fly from a point to the coin counter, and each landing
// rewrites the counter from the saved balance.
#include <string>

#include "shared/CoinFlight.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

class HomeCoinFlight : public HomeScreen {
protected:
    void SetUp() override {
        seenEarlierToday();
        store().setInt("Coins", 500);
        start();
    }
    CoinFlight& flight() { return hw.world().live<CoinFlight>().get("CoinFlight.Instance"); }
    int flying() {
        int n = 0;
        for (std::size_t i = 0; i < flight().gameObject().childCount(); ++i)
            n += flight().gameObject().child(i).activeSelf() ? 1 : 0;
        return n;
    }
    std::string label() { return flight().coinUIText->text; }
};

TEST_F(HomeCoinFlight, EachLandingShowsTheSavedBalance) {
    CoinFlight& f = flight();
    ASSERT_EQ(f.coinsQueue.size(), static_cast<std::size_t>(f.maxCoins));
    ASSERT_GE(f.maxCoins, 6);  // two flights may overlap
    store().setInt("Coins", 550);  // callers save the new balance first
    const double asked = world().time();
    f.addCoins({0, 0, 0}, 3);
    EXPECT_EQ(flying(), 3);
    EXPECT_EQ(f.coinsQueue.size(), static_cast<std::size_t>(f.maxCoins - 3));  // taken from the pool
    EXPECT_EQ(label(), "500");

    // No coin lands before the shortest flight time, every one by the longest.
    hw.stepSeconds(f.minAnimDuration - 0.05f);
    EXPECT_EQ(f.landedCoins(), 0);
    EXPECT_EQ(label(), "500");
    int landed = 0;
    std::vector<std::string> seen;
    while (landed < 3 && world().time() - asked < f.maxAnimDuration + 0.05) {
        hw.step();
        if (f.landedCoins() > landed) {
            landed = f.landedCoins();
            seen.push_back(label());
            store().setInt("Coins", 550 + landed);  // the next landing reads the store again
        }
    }
    EXPECT_EQ(landed, 3);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "550");
    EXPECT_EQ(label(), std::to_string(550 + landed - 1));
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(f.coinsQueue.size(), static_cast<std::size_t>(f.maxCoins));
    EXPECT_EQ(store().getInt("Coins"), 553);  // the flight itself never writes the balance
}

TEST_F(HomeCoinFlight, CoinsStartAroundThePointAndEndOnTheTarget) {
    CoinFlight& f = flight();
    const engine::Vec3 from{1.0f, -2.0f, 0};
    f.addCoins(from, 3);
    for (std::size_t i = 0; i < f.gameObject().childCount(); ++i) {
        const engine::GameObject& coin = f.gameObject().child(i);
        if (!coin.activeSelf()) continue;
        const engine::Vec3 p = coin.position();
        EXPECT_LE(std::abs(p.x - from.x), f.spread + 0.05f);  // one frame of movement at most
        EXPECT_NEAR(p.y, from.y, 0.3f);
    }
    EXPECT_EQ(f.targetPosition, f.target->position());
    EXPECT_EQ(f.targetPosition, object("CoinIcon").position());
}

TEST_F(HomeCoinFlight, NothingFliesForNoCoins) {
    CoinFlight& f = flight();
    store().setInt("Coins", 900);
    f.addCoins({0, 0, 0}, 0);
    f.addCoins({0, 0, 0}, -2);
    hw.stepSeconds(f.maxAnimDuration + 0.2f);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(f.landedCoins(), 0);
    EXPECT_EQ(label(), "500");
}

// Payments quicker than the landings (claims in a row): every coin asked for flies, the pool
// grows by what it lacked, and the last landing shows the saved balance.
TEST_F(HomeCoinFlight, AnEmptyPoolGrowsSoEveryFlightFlies) {
    CoinFlight& f = flight();
    const int pool = f.maxCoins;
    ASSERT_GE(pool, 3);
    const int flights = pool / 3 + 2;
    for (int i = 0; i < flights; ++i) {
        store().setInt("Coins", 500 + 10 * (i + 1));
        f.addCoins({0, 0, 0}, 3);
    }
    EXPECT_EQ(flying(), 3 * flights);
    EXPECT_TRUE(f.coinsQueue.empty());
    hw.stepSeconds(f.maxAnimDuration + 0.2f);
    EXPECT_EQ(f.landedCoins(), 3 * flights);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(f.coinsQueue.size(), static_cast<std::size_t>(3 * flights));
    EXPECT_EQ(label(), std::to_string(500 + 10 * flights));
}

}  // namespace
