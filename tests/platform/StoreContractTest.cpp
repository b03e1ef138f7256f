#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "tests/support/TempDir.h"

// What every store promises the game, whatever keeps it: missing keys read as 0 and "",
// a key holds one kind of value at a time, and reads see writes at once (before any save).

// The stores under test, outside an anonymous namespace: ctest names each test by its type
// ("StoreContract.X<MemoryStoreMaker>").
class MemoryStoreMaker {
public:
    platform::Store& store() { return store_; }

private:
    platform::MemoryStore store_;
};

class SqliteStoreMaker {
public:
    SqliteStoreMaker() : opened_(platform::SqliteStore::openStore(dir_ / "progress.db", log_)) {
        if (!opened_.store) throw std::runtime_error(opened_.description);
    }
    platform::Store& store() { return *opened_.store; }

private:
    testing_support::TempDir dir_;
    platform::CapturingLog log_;
    platform::StoreOpenResult opened_;
};

namespace {

template <typename Maker>
class StoreContract : public ::testing::Test {
protected:
    Maker maker;
    platform::Store& store = maker.store();
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(StoreContract, Stores);

}  // namespace

TYPED_TEST(StoreContract, MissingKeysReadAsZeroAndEmpty) {
    EXPECT_FALSE(this->store.hasKey("Coins"));
    EXPECT_EQ(this->store.getInt("Coins"), 0);
    EXPECT_EQ(this->store.getString("Coins"), "");
}

TYPED_TEST(StoreContract, AKeyHoldsEitherAnIntOrAText) {
    auto& s = this->store;
    s.setInt("Coins", 500);
    s.setString("Sfx", "On");
    EXPECT_TRUE(s.hasKey("Coins"));
    EXPECT_TRUE(s.hasKey("Sfx"));
    EXPECT_EQ(s.getInt("Coins"), 500);
    EXPECT_EQ(s.getString("Coins"), "");  // an int key has no text
    EXPECT_EQ(s.getString("Sfx"), "On");
    EXPECT_EQ(s.getInt("Sfx"), 0);  // a text key has no int, even "On" or a number text

    s.setString("Coins", "12");
    EXPECT_EQ(s.getInt("Coins"), 0);
    EXPECT_EQ(s.getString("Coins"), "12");
    s.setInt("Sfx", 0);
    EXPECT_TRUE(s.hasKey("Sfx"));
    EXPECT_EQ(s.getString("Sfx"), "");
}

TYPED_TEST(StoreContract, KeysAreCaseSensitiveAndKeepExtremes) {
    auto& s = this->store;
    s.setString("Sfx", "On");
    s.setString("sfx", "on");
    s.setInt("min", std::numeric_limits<std::int32_t>::min());
    s.setInt("max", std::numeric_limits<std::int32_t>::max());
    s.setString("", "empty key");
    s.setString("empty", "");
    EXPECT_EQ(s.getString("Sfx"), "On");
    EXPECT_EQ(s.getString("sfx"), "on");
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.getString(""), "empty key");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString("empty"), "");
    s.save();
    EXPECT_EQ(s.getString("Sfx"), "On");
}
