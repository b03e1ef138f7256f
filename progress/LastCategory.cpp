/*
 * Remembers the category used last and gives it back only while it is in range and open. Reading
 * checks the stored number against the count and the unlocked flags, and replaces a bad one with
 * the initial value; recording stores what it is given unchecked.
 */
#include "progress/LastCategory.h"

#include <string>

#include "platform/Log.h"
#include "platform/Store.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kKey = keys::LastCategory.name;

bool isOpen(const platform::Store& store, std::int32_t category) {
    const std::vector<std::string> flags = readFlags(store, keys::UnlockedCategory.name);
    // Categories count from 1 and flags from 0, so category 3 reads flag 2. The size check below
    // keeps flagSet from throwing on a short list.
    const auto index = static_cast<std::size_t>(category - 1);
    return index < flags.size() && flagSet(flags, index);
}

}  // namespace

std::int32_t lastCategory(platform::Store& store, std::int32_t categoryCount, platform::Log& log) {
    if (!store.hasKey(kKey)) return keys::LastCategory.initial;
    const std::int32_t stored = store.getInt(kKey);
    // Category 1 counts as open without a look at the flags. The range is tested first, so isOpen
    // never gets a number below 1.
    if (stored >= 1 && stored <= categoryCount && (stored == 1 || isOpen(store, stored))) return stored;
    log.write(std::string(kKey) + " " + std::to_string(stored) + " names no open category: read as 1");
    store.setInt(kKey, keys::LastCategory.initial);
    store.save();
    return keys::LastCategory.initial;
}

void recordLastCategory(platform::Store& store, std::int32_t category) {
    // An unchanged category costs no write and no save.
    if (store.hasKey(kKey) && store.getInt(kKey) == category) return;
    store.setInt(kKey, category);
    store.save();
}

}  // namespace progress
