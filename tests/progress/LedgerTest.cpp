/*
 * Checks the unlock ledger, a comma-separated list of category-level entries such as "1-1,2-5".
 * unlockUpto answers the level open in a category, and unlocknextLevel raises it by one and saves
 * the ledger. Asking can write too, since it creates a missing ledger and heals a damaged one. The
 * scenarios run their steps on one store, so each step starts from the ledger the step before it
 * left; separate tests cover damaged, empty and overflowing ledgers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "tests/support/CaseName.h"

namespace {

// Must match the key UnlockLedger uses, letter for letter; otherwise the ledgers stored here would
// look missing to it.
constexpr const char* kKey = "AllCatogery";
// What unlockUpto stores when the key is missing: categories 1 to 10, each at level 1.
constexpr const char* kTen = "1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1";

struct Step {
    enum Op { Upto, Next } op;
    int cat;
    // For Upto, the level open in the category. For Next it is 1 in every row and not the new
    // level: raising "1-100" returns 1 and leaves "1-101".
    int result;
    std::optional<std::string> ledgerAfter;  // none: the key is still missing
    bool writes;                             // stores and saves the ledger
};

struct Scenario {
    const char* what;
    std::optional<std::string> start;  // none: a fresh store
    std::vector<Step> steps;
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const Scenario& c, std::ostream* os) { *os << c.what; }

class LedgerScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(LedgerScenarios, Steps) {
    const Scenario& s = GetParam();
    SCOPED_TRACE(s.what);
    platform::MemoryStore store;
    platform::CapturingLog log;
    if (s.start) store.setString(kKey, *s.start);
    // Saves the starting ledger, so that a step which writes nothing ends with nothing unsaved.
    store.save();
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const int savesBefore = store.saves();
        const int result = step.op == Step::Upto ? UnlockLedger::unlockUpto(store, step.cat, log)
                                                 : UnlockLedger::unlocknextLevel(store, step.cat, log);
        EXPECT_EQ(result, step.result);
        if (step.ledgerAfter) {
            EXPECT_EQ(store.getString(kKey), *step.ledgerAfter);
        } else {
            EXPECT_FALSE(store.hasKey(kKey));
        }
        EXPECT_EQ(store.saves() - savesBefore, step.writes ? 1 : 0);
        EXPECT_EQ(store.unsaved(), 0);
    }
    // Repeated entries and a category written "01" are therefore not damage, as neither is logged.
    EXPECT_TRUE(log.lines().empty());
}

const std::string kTenWith10At2 = "1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-2";

// A missing ledger gets a different default from each call: Upto stores ten entries, while Next
// stores only "1-1,2-1" and raises nothing until it is called again. A category without an entry
// reads as level 1 without a write, so its first raise adds it at level 2. With "1-1,2-5,1-3" a
// raise of category 1 gives "1-2,2-5,1-4", and the first entry then answers 2.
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
                 {{Step::Upto, 1, 4, "01-4,2-1", false}, {Step::Next, 1, 1, "01-5,2-1", true}}}),
    [](const ::testing::TestParamInfo<Scenario>& c) { return testing_support::caseName(c.param.what); });

TEST(Ledger, DamagedEntriesReadAsMissingAndTheFirstOperationDropsThem) {
    // An entry counts only if it is two whole numbers of at least 1 that fit their type, so "1-0",
    // "0-4", "1-2-3" and "1-99999999999" are dropped.
    struct Case {
        const char* ledger;
        int cat;
        int upto;             // what unlockUpto answers
        const char* healed;   // the ledger unlockUpto leaves
        // The damage goes first, then the raise applies: from "1-x,2-1,3-1" the entry "1-x" is
        // dropped, category 1 is now missing, and it joins at the end as "1-2".
        const char* raised;   // the ledger unlocknextLevel leaves instead
        const char* named;    // the log line names this
    } cases[] = {
        {"1-x,2-1,3-1", 1, 1, "2-1,3-1", "2-1,3-1,1-2", "\"1-x\""},
        {"1-4,,2-1", 2, 1, "1-4,2-1", "1-4,2-2", "\"\""},
        {"1-4,2-1,,", 1, 4, "1-4,2-1", "1-5,2-1", "\"\", \"\""},
        {"1", 1, 1, "", "1-2", "\"1\""},
        {"1-2-3,2-5", 2, 5, "2-5", "2-6", "\"1-2-3\""},
        {"1-0,1--3,0-4,-1-2,1-3", 1, 3, "1-3", "1-4", "\"1-0\", \"1--3\", \"0-4\", \"-1-2\""},
        {"x-3,2-1", 3, 1, "2-1", "2-1,3-2", "\"x-3\""},
        {"1-99999999999", 1, 1, "", "1-2", "\"1-99999999999\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger);
        platform::MemoryStore store;
        platform::CapturingLog log;
        store.setString(kKey, c.ledger);
        EXPECT_EQ(UnlockLedger::unlockUpto(store, c.cat, log), c.upto);
        EXPECT_EQ(store.getString(kKey), c.healed);
        EXPECT_EQ(store.unsaved(), 0);
        // One line names all the dropped entries together, as the row with four of them shows.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.named), std::string::npos) << log.lines()[0];
        // Healed once: later reads are quiet.
        UnlockLedger::unlockUpto(store, c.cat, log);
        EXPECT_EQ(log.lines().size(), 1u);

        // A second store is needed because unlockUpto has already healed the first; this one shows
        // that a raise heals the ledger by itself.
        platform::MemoryStore advanced;
        platform::CapturingLog advanceLog;
        advanced.setString(kKey, c.ledger);
        UnlockLedger::unlocknextLevel(advanced, c.cat, advanceLog);
        EXPECT_EQ(advanced.getString(kKey), c.raised);
        EXPECT_EQ(advanceLog.lines().size(), 1u);
        EXPECT_EQ(advanced.unsaved(), 0);
    }
}

TEST(Ledger, AnEmptyLedgerHoldsNoEntriesAndIsNoDamage) {
    platform::MemoryStore store;
    platform::CapturingLog log;
    store.setString(kKey, "");
    EXPECT_EQ(UnlockLedger::unlockUpto(store, 4, log), 1);
    UnlockLedger::unlocknextLevel(store, 4, log);
    // Category 4 stands alone, without the default entries that a store lacking the key would be
    // given.
    EXPECT_EQ(store.getString(kKey), "4-2");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Ledger, RaisingPastTheLargestLevelNumberIsAnError) {
    platform::MemoryStore store;
    store.setString(kKey, "1-2147483647");
    platform::CapturingLog log;
    // 2147483647 is the largest 32-bit value, so one more does not fit. The error must come before
    // any write, which leaves the ledger as it was.
    EXPECT_THROW(UnlockLedger::unlocknextLevel(store, 1, log), std::overflow_error);
    EXPECT_EQ(store.getString(kKey), "1-2147483647");
}

}  // namespace
