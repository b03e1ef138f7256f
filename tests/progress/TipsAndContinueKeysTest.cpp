/*
 * Checks two small saved values: the list of tips already seen and the number of the last
 * category. TipsSeen reads and heals its list when constructed, and markSeen adds a name and
 * saves. lastCategory checks the saved number against the unlock flags and falls back to category
 * 1, while recordLastCategory saves a number only when it changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/LastCategory.h"
#include "progress/SavedKeys.h"
#include "progress/TipsSeen.h"

namespace {

namespace keys = progress::keys;
using progress::Tip;

TEST(TipsSeen, EachTipIsMarkedOnceAndSurvivesARestart) {
    platform::MemoryStore store;
    platform::CapturingLog log;
    {
        // Lives only in this block, so the object built after it knows nothing but what the store
        // holds.
        progress::TipsSeen tips(store, log);
        EXPECT_FALSE(tips.seen(Tip::Swipe));
        tips.markSeen(Tip::Swipe);
        tips.markSeen(Tip::Star);
        const int saves = store.saves();
        tips.markSeen(Tip::Swipe);
        EXPECT_EQ(store.saves(), saves) << "a tip seen again writes nothing";
    }
    const progress::TipsSeen tips(store, log);
    EXPECT_TRUE(tips.seen(Tip::Swipe));
    EXPECT_TRUE(tips.seen(Tip::Star));
    EXPECT_FALSE(tips.seen(Tip::Hints));
    EXPECT_FALSE(tips.seen(Tip::Shuffle));
    EXPECT_FALSE(tips.seen(Tip::Meaning));
    EXPECT_EQ(store.getString(keys::TipsSeen.name), "swipe#star#");
    EXPECT_EQ(store.unsaved(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(TipsSeen, ADamagedListKeepsTheTipsItNames) {
    // Every name must end with "#": in "swipe#star" the last one does not and is dropped. Case
    // matters too, so "Swipe" is not a known tip.
    struct Case {
        const char* stored;
        const char* healed;
    } cases[] = {
        {"swipe#bogus#star#", "swipe#star#"},
        {"swipe#swipe#", "swipe#"},
        {"swipe#star", "swipe#"},
        {"#", ""},
        {"Swipe#", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::MemoryStore store;
        store.setString(keys::TipsSeen.name, c.stored);
        platform::CapturingLog log;
        const progress::TipsSeen tips(store, log);
        EXPECT_EQ(store.getString(keys::TipsSeen.name), c.healed);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(store.unsaved(), 0);
    }
}

TEST(LastCategory, NamesAnOpenCategoryOrCategoryOne) {
    // Categories 1 and 2 are open, 3 and 4 locked.
    const char* secondOpen = "true#true#false#false#";
    struct Case {
        const char* what;
        bool stored;
        std::int32_t value;
        const char* flags;
        std::int32_t read;
        // True when the saved number is replaced by 1 and logged. A first start also reads 1, but
        // there is no saved number to correct.
        bool healed;
    } cases[] = {
        {"a first start", false, 0, secondOpen, 1, false},
        {"an open category", true, 2, secondOpen, 2, false},
        {"a locked one", true, 3, secondOpen, 1, true},
        {"past the last", true, 22, secondOpen, 1, true},
        {"zero", true, 0, secondOpen, 1, true},
        {"category 1 with damaged flags", true, 1, "garbage", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryStore store;
        store.setString(keys::UnlockedCategory.name, c.flags);
        if (c.stored) store.setInt(keys::LastCategory.name, c.value);
        store.save();
        platform::CapturingLog log;
        // 21 is the highest category accepted, so 22 is one past it. Category 1 is returned
        // without a log line even when the flags are garbage.
        EXPECT_EQ(progress::lastCategory(store, 21, log), c.read);
        EXPECT_EQ(log.lines().size(), c.healed ? 1u : 0u);
        if (c.healed) {
            EXPECT_EQ(store.getInt(keys::LastCategory.name), 1);
        }
        EXPECT_EQ(store.unsaved(), 0);
    }
    platform::MemoryStore store;
    progress::recordLastCategory(store, 4);
    EXPECT_EQ(store.getInt(keys::LastCategory.name), 4);
    // The store is new, so this one save is recordLastCategory's own.
    EXPECT_EQ(store.saves(), 1);
    progress::recordLastCategory(store, 4);
    EXPECT_EQ(store.saves(), 1) << "the same category writes nothing";
}

}  // namespace
