/*
 * Checks the coin balance saved under "Coins", the purchase that runs with a change, and the
 * observer told about it. One parameterized test puts a starting balance in an in-memory store,
 * applies a single credit or charge through progress::Coins, and compares the store, its save
 * count and balance() with the table row. Separate tests cover negative amounts, a purchase that
 * throws, and the sequence of changes the observer hears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "platform/MemoryStore.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"
#include "tests/support/CaseName.h"

namespace {

constexpr const char* kCoins = "Coins";
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Change {
    const char* what;
    std::optional<std::int32_t> stored;  // none: the key is missing
    // The two differ in how they report: credit returns the new balance, tryCharge returns whether
    // the charge went through.
    enum Op { Credit, Charge } op;
    std::int32_t amount;
    bool done;             // the charge went through (a credit always does)
    std::int32_t after;    // the stored balance afterwards
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class CoinsChanges : public ::testing::TestWithParam<Change> {};

TEST_P(CoinsChanges, WholeOrNothing) {
    const Change& c = GetParam();
    SCOPED_TRACE(c.what);
    platform::MemoryStore store;
    if (c.stored) store.setInt(kCoins, *c.stored);
    // Saves the setup first. Otherwise a refused charge, which saves nothing, would leave the
    // starting balance pending and fail the unsaved() check.
    store.save();
    progress::Coins coins(store);
    bool boughtRan = false;
    // Writes to the store but does not save, so the single save counted below must come from Coins
    // and carry both the balance and the purchase.
    const auto buys = [&] { store.setString("UnlockedCategory", "bought"); boughtRan = true; };
    const int savesBefore = store.saves();
    bool done = true;
    if (c.op == Change::Credit) {
        EXPECT_EQ(coins.credit(c.amount, buys), c.after);
    } else {
        done = coins.tryCharge(c.amount, buys);
    }
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(boughtRan, c.done);
    EXPECT_EQ(store.getInt(kCoins), c.after);
    EXPECT_EQ(store.getString("UnlockedCategory"), c.done ? "bought" : "");
    // What the change pays for is in the same save, and nothing is left unsaved.
    EXPECT_EQ(store.saves() - savesBefore, c.done ? 1 : 0);
    EXPECT_EQ(store.unsaved(), 0);
    // The store and balance() differ for a negative balance: after the refused charge the store
    // still holds -375, while balance() gives 0.
    EXPECT_EQ(coins.balance(), std::max(0, c.after));
}

// Edge rows: kMax - 10 plus 50 would pass the 32-bit limit by 40, so the credit stops at kMax.
// -375 plus 50 gives 50, not -325, because a credit starts from 0.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsChanges,
    ::testing::Values(
        Change{"a payment adds", 500, Change::Credit, 50, true, 550},
        Change{"a payment onto a missing balance", std::nullopt, Change::Credit, 50, true, 50},
        Change{"a payment of nothing still saves what it goes with", 10, Change::Credit, 0, true, 10},
        Change{"a payment stops at the largest balance", kMax - 10, Change::Credit, 50, true, kMax},
        Change{"a payment onto a negative balance counts from 0", -375, Change::Credit, 50, true, 50},
        Change{"a price below the balance", 300, Change::Charge, 200, true, 100},
        Change{"a price equal to the balance is enough", 200, Change::Charge, 200, true, 0},
        Change{"a price one above the balance is refused", 199, Change::Charge, 200, false, 199},
        Change{"a price on a missing balance is refused", std::nullopt, Change::Charge, 30, false, 0},
        Change{"a price on a negative balance is refused", -375, Change::Charge, 30, false, -375},
        Change{"a free price on an empty balance", 0, Change::Charge, 0, true, 0}),
    [](const ::testing::TestParamInfo<Change>& c) { return testing_support::caseName(c.param.what); });

TEST(Coins, NegativeAmountsAreErrorsThatChangeNothing) {
    platform::MemoryStore store;
    store.setInt(kCoins, 100);
    store.save();
    progress::Coins coins(store);
    EXPECT_THROW(coins.credit(-1), std::invalid_argument);
    EXPECT_THROW(coins.tryCharge(-1), std::invalid_argument);
    EXPECT_EQ(store.getInt(kCoins), 100);
    // The one save is the setup's own.
    EXPECT_EQ(store.saves(), 1);
}

TEST(Coins, AFailingPurchaseLeavesTheBalanceAsItWas) {
    platform::MemoryStore store;
    store.setInt(kCoins, 100);
    store.save();
    progress::Coins coins(store);
    // The purchase's exception reaches the caller, and the store must not show 70, the balance
    // less the price.
    EXPECT_THROW(coins.tryCharge(30, [] { throw std::runtime_error("no such category"); }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt(kCoins), 100);
}

TEST(Coins, TheObserverHearsEveryChangeAndNoRefusal) {
    platform::MemoryStore store;
    store.setInt(kCoins, 40);
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
    progress::Coins::Watch watch;
    watch.observer = [&](std::int32_t before, std::int32_t after) { heard.emplace_back(before, after); };
    progress::Coins coins(store, &watch);
    // 40 - 30 leaves 10, the second 30 is refused without a call to the observer, and the credit
    // makes 10 + 50 = 60.
    coins.tryCharge(30);
    coins.tryCharge(30);
    coins.credit(50);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{{40, 10}, {10, 60}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
