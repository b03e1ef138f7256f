/*
 * Runs three readers of saved values on a damaged value of 1,048,576 characters. Each case's
 * closure writes the value to a fresh store, or passes it straight to the parser, and the shared
 * checks then look at the one log line it leaves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/Decimal.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"

// A damaged saved value may be a megabyte long: what the game logs or throws about it quotes
// a short part of it, once, and stays one short line.

namespace {

constexpr std::size_t kLongestLine = 400;

TEST(DamagedValueMessages, QuoteAShortPartOfAMegabyteValue) {
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        const char* name;
        std::function<void(platform::MemoryStore&, platform::Log&)> read;
    };
    const Case cases[] = {
        {"a flag list",
         [&](platform::MemoryStore& store, platform::Log& log) {
             // The first flag is sound, so the quoted text must come from the damaged second one.
             store.setString(progress::keys::UnlockedCategory.name, "true#" + megabyte + "#");
             progress::healFlags(store, progress::keys::UnlockedCategory.name, 21, progress::kFalse, log);
         }},
        {"an unlock ledger entry",
         [&](platform::MemoryStore& store, platform::Log& log) {
             store.setString(progress::keys::UnlockedLevels.name, "1-3," + megabyte);
             UnlockLedger::unlockUpto(store, 1, log);
         }},
        {"a decimal number",
         [&](platform::MemoryStore&, platform::Log& log) {
             // The parser takes no log and throws instead; writing its message to the log lets the
             // same checks cover it.
             try {
                 common::parseDecimal(megabyte, "a saved counter");
             } catch (const std::invalid_argument& e) {
                 log.write(e.what());
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryStore store;
        platform::CapturingLog log;
        c.read(store, log);
        // Stops the test here if the log is empty, before at(0) would throw.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_LT(log.lines().at(0).size(), kLongestLine) << log.lines().at(0).substr(0, kLongestLine);
        EXPECT_NE(log.lines().at(0).find("xxxxxxxxxx"), std::string::npos) << "a part of the value is quoted";
    }
}

}  // namespace
