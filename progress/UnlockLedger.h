#pragma once
#include <cstdint>

namespace platform {
class Log;
class Store;
}  // namespace platform

// The ledger of unlocked levels under "AllCatogery": entries "category-level" joined by ",",
// e.g. "1-4,2-1". A category without an entry counts as unlocked up to level 1.
//
// An entry that does not read as category-level (both decimal numbers, 1 or more) counts as
// missing: the first operation that meets one names it in one log line and stores the
// ledger without it, so a damaged text can never lock a category for good.
class UnlockLedger {
public:
    // The ledger each operation writes when it finds the key missing.
    static constexpr const char* kUptoDefault = "1-1,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1";
    static constexpr const char* kNextDefault = "1-1,2-1";

    // The highest unlocked level of cat (the first matching entry; 1 without one).
    // Writes kUptoDefault and saves when the key is missing.
    static std::int32_t unlockUpto(platform::Store& store, std::int32_t cat, platform::Log& log);

    // Raises every entry of cat by one level, stores and saves; always returns 1.
    // A category without an entry gets one at level 2, added at the end (a number below 1
    // names no category: it gets none).
    // Writes kNextDefault and saves, raising nothing, when the key is missing.
    static std::int32_t unlocknextLevel(platform::Store& store, std::int32_t cat, platform::Log& log);
    // unlocknextLevel without its save, for a caller whose one save takes this write with
    // the others it goes with.
    static void raiseUnsaved(platform::Store& store, std::int32_t cat, platform::Log& log);
};
