#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MemoryStore.h"
#include "progress/SavedKeys.h"
#include "progress/levelUnlockHandler.h"

namespace {

constexpr const char* kKey = "AllCatogery";
constexpr const char* kTen = "1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1";

struct Step {
    enum Op { Upto, Next } op;
    int cat;
    int result;
    std::optional<std::string> ledgerAfter;  // none: the key is still missing
    bool writes;                             // stores and saves the ledger
};

struct Scenario {
    const char* what;
    std::optional<std::string> start;  // none: a fresh store
    std::vector<Step> steps;
};

class LedgerScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(LedgerScenarios, EveryStepGivesItsResultAndLeavesItsLedger) {
    const Scenario& s = GetParam();
    SCOPED_TRACE(s.what);
    platform::MemoryStore store;
    if (s.start) store.setString(kKey, *s.start);
    store.save();
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const int savesBefore = store.saves();
        const int result = step.op == Step::Upto ? levelUnlockHandler::unlockUpto(store, step.cat)
                                                 : levelUnlockHandler::unlocknextLevel(store, step.cat);
        EXPECT_EQ(result, step.result);
        if (step.ledgerAfter) {
            EXPECT_EQ(store.getString(kKey), *step.ledgerAfter);
        } else {
            EXPECT_FALSE(store.hasKey(kKey));
        }
        EXPECT_EQ(store.saves() - savesBefore, step.writes ? 1 : 0);
        EXPECT_EQ(store.unsaved(), 0);
    }
}

const std::string kTenWith10At2 = "1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-2";

INSTANTIATE_TEST_SUITE_P(
    Ledger, LedgerScenarios,
    ::testing::Values(
        Scenario{"fresh store, asked first", std::nullopt,
                 {{Step::Upto, 3, 1, kTen, true}, {Step::Upto, 3, 1, kTen, false}}},
        Scenario{"fresh store, advanced first: short default, nothing raised",
                 std::nullopt,
                 {{Step::Next, 1, 1, "1-1,2-1", true},
                  {Step::Upto, 1, 1, "1-1,2-1", false},
                  {Step::Upto, 5, 1, "1-1,2-1", false},
                  {Step::Next, 1, 1, "1-2,2-1", true}}},
        Scenario{"the last entry advanced", kTen,
                 {{Step::Next, 10, 1, kTenWith10At2, true},
                  {Step::Upto, 10, 2, kTenWith10At2, false},
                  {Step::Upto, 1, 1, kTenWith10At2, false}}},
        Scenario{"a category without an entry joins at level 2 and then advances", kTen,
                 {{Step::Upto, 11, 1, kTen, false},
                  {Step::Next, 11, 1, std::string(kTen) + ",11-2", true},
                  {Step::Upto, 11, 2, std::string(kTen) + ",11-2", false},
                  {Step::Next, 11, 1, std::string(kTen) + ",11-3", true},
                  {Step::Upto, 10, 1, std::string(kTen) + ",11-3", false}}},
        Scenario{"a missing category appended to the short ledger", "1-1,2-1",
                 {{Step::Next, 7, 1, "1-1,2-1,7-2", true}}},
        Scenario{"repeated entries: the first answers, every one advances", "1-1,2-5,1-3",
                 {{Step::Upto, 1, 1, "1-1,2-5,1-3", false},
                  {Step::Next, 1, 1, "1-2,2-5,1-4", true},
                  {Step::Upto, 1, 2, "1-2,2-5,1-4", false}}},
        Scenario{"no upper bound", "1-100",
                 {{Step::Next, 1, 1, "1-101", true}, {Step::Upto, 1, 101, "1-101", false}}},
        Scenario{"the category is kept as written", "01-4,2-1",
                 {{Step::Upto, 1, 4, "01-4,2-1", false}, {Step::Next, 1, 1, "01-5,2-1", true}}}));

TEST(Ledger, MalformedTextIsAnErrorAndIsLeftAsItWas) {
    struct Case {
        const char* ledger;
        int cat;
        const char* message;
    } cases[] = {
        {"1-1,,2-1", 2, "unlock ledger category is not a decimal integer: \"\""},
        {"1-x", 1, "unlock ledger level is not a decimal integer: \"x\""},
        {"1", 1, "unlock ledger entry \"1\" has no level"},
        {"", 1, "unlock ledger category is not a decimal integer: \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger);
        for (bool advance : {false, true}) {
            platform::MemoryStore store;
            store.setString(kKey, c.ledger);
            try {
                advance ? levelUnlockHandler::unlocknextLevel(store, c.cat)
                        : levelUnlockHandler::unlockUpto(store, c.cat);
                ADD_FAILURE() << "no error";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_EQ(store.getString(kKey), c.ledger);
        }
    }
    // Entries after the first match are never read.
    platform::MemoryStore store;
    store.setString(kKey, "1-3,x-2");
    EXPECT_EQ(levelUnlockHandler::unlockUpto(store, 1), 3);
}

TEST(Ledger, RaisingPastTheLargestLevelNumberIsAnError) {
    platform::MemoryStore store;
    store.setString(kKey, "1-2147483647");
    EXPECT_THROW(levelUnlockHandler::unlocknextLevel(store, 1), std::overflow_error);
    EXPECT_EQ(store.getString(kKey), "1-2147483647");
}

}  // namespace
