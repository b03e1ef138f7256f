/*
 * Reads and raises the highest unlocked level of each category, kept as one text in the store.
 * Nothing is cached: each call parses the text into entries, and a change joins them back and
 * replaces the whole text. Both paths first handle a missing key, each writing its own default,
 * and both drop entries they can't read. unlockUpto saves its own writes, while raiseUnsaved
 * leaves saving to its caller, which unlocknextLevel does at once.
 */
#include "progress/UnlockLedger.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Decimal.h"
#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"

namespace {

constexpr const char* kKey = progress::keys::UnlockedLevels.name;

struct Entry {
    std::string category;  // as written: "01-4" stays "01-4" when raised
    std::int32_t cat = 0;
    std::int32_t level = 0;
};

// Text that is no number and a number below 1 end alike, as no value, so callers need no exception
// handling for damaged text.
std::optional<std::int32_t> positive(const std::string& text) {
    try {
        const std::int32_t n = common::parseDecimal(text, "unlock ledger number");
        if (n >= 1) return n;
    } catch (const std::invalid_argument&) {
    }
    return std::nullopt;
}

std::optional<Entry> readEntry(const std::string& text) {
    const std::vector<std::string> parts = common::splitAt(text, '-');
    // Exactly two parts: "3" has no level, and "1-4-2" or "-1-4" split into three, so a minus sign
    // never gets through.
    if (parts.size() != 2) return std::nullopt;
    const auto cat = positive(parts[0]);
    const auto level = positive(parts[1]);
    if (!cat || !level) return std::nullopt;
    return Entry{parts[0], *cat, *level};
}

// Writes the category as it was read but the level afresh, so "01-04" comes back as "01-4". No
// entries give an empty text.
std::string join(const std::vector<Entry>& entries) {
    std::string ledger;
    for (const Entry& e : entries) {
        if (!ledger.empty()) ledger += ',';
        ledger += e.category + "-" + std::to_string(e.level);
    }
    return ledger;
}

struct Ledger {
    std::vector<Entry> entries;  // the readable ones, in order
    bool damaged = false;        // some were not: the caller stores the ledger without them
};

// Damaged entries are named in one log line.
Ledger readLedger(const platform::Store& store, platform::Log& log) {
    const std::string text = store.getString(kKey);
    Ledger ledger;
    if (text.empty()) return ledger;
    std::string damaged;
    for (const std::string& part : common::splitAt(text, ',')) {
        if (auto entry = readEntry(part)) {
            ledger.entries.push_back(std::move(*entry));
        } else {
            if (!damaged.empty()) damaged += ", ";
            damaged += platform::excerpt(part);
        }
    }
    if (!damaged.empty()) {
        ledger.damaged = true;
        log.write("unlock ledger " + platform::excerpt(text) + ": " + platform::oneLine(damaged) +
                  " not category-level, read as missing and dropped");
    }
    return ledger;
}

}  // namespace

std::int32_t UnlockLedger::unlockUpto(platform::Store& store, std::int32_t cat,
                                            platform::Log& log) {
    if (!store.hasKey(kKey)) {
        store.setString(kKey, kUptoDefault);
        store.save();
        return 1;
    }
    const Ledger ledger = readLedger(store, log);
    if (ledger.damaged) {
        // If no entry was readable this stores an empty text. The key still exists, so later calls
        // don't write the default but find no entry and answer 1.
        store.setString(kKey, join(ledger.entries));
        store.save();
    }
    for (const Entry& e : ledger.entries)
        if (e.cat == cat) return e.level;
    return 1;
}

std::int32_t UnlockLedger::unlocknextLevel(platform::Store& store, std::int32_t cat,
                                                 platform::Log& log) {
    raiseUnsaved(store, cat, log);
    store.save();
    return 1;
}

void UnlockLedger::raiseUnsaved(platform::Store& store, std::int32_t cat, platform::Log& log) {
    if (!store.hasKey(kKey)) {
        store.setString(kKey, kNextDefault);
        return;
    }
    // The damaged flag isn't needed here: the text is rewritten below from the readable entries in
    // either case.
    std::vector<Entry> entries = readLedger(store, log).entries;
    // Every raised level is worked out before the first write.
    bool found = false;
    for (Entry& e : entries) {
        // No stop at the first match: duplicates rise together, so the first one, which unlockUpto
        // reads, is always among them.
        if (e.cat != cat) continue;
        e.level = progress::addChecked(e.level, 1, kKey);
        found = true;
    }
    // A category the ledger never listed (11 and above with the usual ledger) would
    // otherwise stay at level 1 for ever: it joins the ledger at level 2.
    if (!found && cat >= 1) entries.push_back({std::to_string(cat), cat, 2});
    // From "1-4,2-1", raising category 1 stores "1-5,2-1", and raising category 11 stores
    // "1-4,2-1,11-2".
    store.setString(kKey, join(entries));
}
