/*
 * Checks the flag lists kept in the store as words joined by '#': how they split, what a rewrite
 * leaves, which words count as set and how damage is repaired. The first tests work on plain text;
 * the later ones put text into a MemoryStore, let the flag functions change it and compare the
 * stored string, the save count and the log. Each test builds its own store, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"

namespace {

using Strings = std::vector<std::string>;

// A rewrite is not a round trip. The text after the last hash is a part too, so "true#" splits
// into "true" and "", and joining ends both with a hash: "true##".
TEST(FlagList, SplitKeepsEveryPartAndJoinEndsEachWithAHash) {
    struct Case {
        const char* text;
        Strings parts;
        const char* rewritten;
    } cases[] = {
        {"", {""}, "#"},
        {"true", {"true"}, "true#"},
        {"true#false", {"true", "false"}, "true#false#"},
        {"true#", {"true", ""}, "true##"},
        {"#true##", {"", "true", "", ""}, "#true###"},
        {" true #", {" true ", ""}, " true ##"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(progress::splitFlags(c.text), c.parts);
        EXPECT_EQ(progress::joinFlags(c.parts), c.rewritten);
    }
}

TEST(FlagList, OnlyExactlyTrueIsSet) {
    const Strings parts = progress::splitFlags("true#True#false##true #TRUE#true");
    const bool expected[] = {true, false, false, false, false, false, true};
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(progress::flagSet(parts, i), expected[i]) << i;
    // The index just past the last part throws instead of reading as unset.
    EXPECT_THROW(progress::flagSet(parts, parts.size()), std::out_of_range);
}

// The default splits into five parts, so the first write ends in one hash. Reading that back gives
// a sixth, empty part, and the second write ends it with a hash of its own: "false##".
TEST(FlagList, ClaimingAchievementsGrowsTheTailByOneHashPerRewrite) {
    platform::MemoryStore store;
    const char* key = progress::keys::TodaysAchievement.name;
    store.setString(key, progress::keys::TodaysAchievement.initial);

    Strings flags = progress::readFlags(store, key);
    ASSERT_EQ(flags.size(), 5u);
    flags.at(0) = progress::kTrue;
    progress::writeFlags(store, key, flags);
    EXPECT_EQ(store.getString(key), "true#false#false#false#false#");
    // Nothing is left unsaved although the test never calls save(): writeFlags saves by itself,
    // once per call.
    EXPECT_EQ(store.unsaved(), 0);

    flags = progress::readFlags(store, key);
    flags.at(1) = progress::kTrue;
    progress::writeFlags(store, key, flags);
    EXPECT_EQ(store.getString(key), "true#true#false#false#false##");
    EXPECT_EQ(store.saves(), 2);
}

TEST(FlagList, TheCategoryDefaultHoldsTwentyOneFlagsWithOnlyTheFirstSet) {
    const Strings parts = progress::splitFlags(progress::keys::UnlockedCategory.initial);
    // The 21 flags each end in a hash, so splitting gives one more, empty part.
    ASSERT_EQ(parts.size(), 22u);
    EXPECT_EQ(parts.back(), "");
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(progress::flagSet(parts, i), i == 0) << i;
        EXPECT_EQ(parts[i], i == 0 ? "true" : "false") << i;
    }
}

}  // namespace

namespace {

TEST(FlagList, DamagedFlagsAreRepairedOnceAndNamedInTheLog) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* damagedAs;
        const char* healed;  // null: left as it was, nothing logged
    } cases[] = {
        {"true#tru#false#", 3, "false", "true#false#false#"},
        {"true#false#false#x", 3, "false", "true#false#false#"},
        {"true#false#false###", 3, "false", nullptr},
        {"true#false", 3, "false", nullptr},  // short: the missing flags read as unset
        {"false#TRUE#false#false#false", 5, "true", "false#true#false#false#false"},
        {"false##false#false#false", 5, "true", "false#true#false#false#false"},
        {"", 2, "false", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::MemoryStore store;
        platform::CapturingLog log;
        store.setString("Flags", c.text);
        // Saved first, so that the unsaved count after healing speaks for healFlags alone.
        store.save();
        progress::healFlags(store, "Flags", c.count, c.damagedAs, log);
        EXPECT_EQ(store.getString("Flags"), c.healed != nullptr ? c.healed : c.text);
        EXPECT_EQ(log.lines().size(), c.healed != nullptr ? 1u : 0u);
        EXPECT_EQ(store.unsaved(), 0);
        progress::healFlags(store, "Flags", c.count, c.damagedAs, log);
        EXPECT_LE(log.lines().size(), 1u) << "healed once";
    }
    platform::MemoryStore missing;
    platform::CapturingLog log;
    progress::healFlags(missing, "Flags", 3, "false", log);
    // Healing must not create a key that was missing.
    EXPECT_FALSE(missing.hasKey("Flags"));
}

}  // namespace
