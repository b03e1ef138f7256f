// The judgement the soak, crash and save-point tests rely on must itself tell good texts
// from bad ones.
#include <gtest/gtest.h>

#include <string>

#include "tests/reliability/ProgressInvariants.h"

namespace {

using reliability::ProgressInvariants;

// Puts the set flags first, so unless `set` is 0 the list opens with "true#". The tail is appended
// as it stands: flags(3, 18, "###") gives 21 flags and then three bare "#"s.
std::string flags(int set, int unset, const std::string& tail = "") {
    std::string text;
    for (int i = 0; i < set; ++i) text += "true#";
    for (int i = 0; i < unset; ++i) text += "false#";
    return text + tail;
}

TEST(ProgressInvariants, TellsWellFormedLedgersAndFlagListsFromBrokenOnes) {
    // The broken rows cover an empty text, a comma with no entry beside it, a number missing on
    // either side of the "-", a letter, a third number and a space.
    const struct {
        const char* text;
        bool ok;
    } ledgers[] = {
        {"1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1", true},
        {"1-45", true},
        {"", false},
        {"1-1,", false},
        {",1-1", false},
        {"1-", false},
        {"-1", false},
        {"1-a", false},
        {"1-1-1", false},
        {"1 -1", false},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the printed text tells which row
    // failed.
    for (const auto& c : ledgers)
        EXPECT_EQ(ProgressInvariants::wellFormedLedger(c.text), c.ok) << c.text;

    EXPECT_TRUE(ProgressInvariants::readableCategoryFlags(flags(1, 20)));
    EXPECT_TRUE(ProgressInvariants::readableCategoryFlags(flags(3, 18, "###")));  // rewritten
    EXPECT_FALSE(ProgressInvariants::readableCategoryFlags(flags(0, 21)));        // first unset
    EXPECT_FALSE(ProgressInvariants::readableCategoryFlags(flags(1, 19)));        // 20 flags
    // The tail makes a 22nd flag, where only "#"s may follow.
    EXPECT_FALSE(ProgressInvariants::readableCategoryFlags(flags(1, 20, "true#")));
    // Two flags and 19 more make 21 with the first set, so only the capital F can fail this text.
    EXPECT_FALSE(ProgressInvariants::readableCategoryFlags("true#False#" + flags(0, 19)));
    EXPECT_FALSE(ProgressInvariants::readableCategoryFlags(""));
}

}  // namespace
