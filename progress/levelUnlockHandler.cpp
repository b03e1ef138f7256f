#include "progress/levelUnlockHandler.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Decimal.h"
#include "common/Split.h"
#include "platform/Store.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"

namespace {

constexpr const char* kKey = progress::keys::AllCatogery.name;

// The ledger is only ever written here, so a malformed entry is an error, not a case.
std::int32_t categoryOf(const std::vector<std::string>& parts) {
    return common::parseDecimal(parts.at(0), "unlock ledger category");
}

std::int32_t levelOf(const std::vector<std::string>& parts, const std::string& entry) {
    if (parts.size() < 2)
        throw std::invalid_argument("unlock ledger entry \"" + entry + "\" has no level");
    return common::parseDecimal(parts[1], "unlock ledger level");
}

}  // namespace

std::int32_t levelUnlockHandler::unlockUpto(platform::Store& store, std::int32_t cat) {
    if (!store.hasKey(kKey)) {
        store.setString(kKey, kUptoDefault);
        store.save();
        return 1;
    }
    for (const std::string& entry : common::splitAt(store.getString(kKey), ',')) {
        const std::vector<std::string> parts = common::splitAt(entry, '-');
        if (categoryOf(parts) == cat) return levelOf(parts, entry);
    }
    return 1;
}

std::int32_t levelUnlockHandler::unlocknextLevel(platform::Store& store, std::int32_t cat) {
    if (!store.hasKey(kKey)) {
        store.setString(kKey, kNextDefault);
        store.save();
        return 1;
    }
    std::vector<std::string> entries = common::splitAt(store.getString(kKey), ',');
    bool found = false;
    for (std::string& entry : entries) {
        const std::vector<std::string> parts = common::splitAt(entry, '-');
        if (categoryOf(parts) != cat) continue;
        const std::int32_t raised = progress::addChecked(levelOf(parts, entry), 1, kKey);
        entry = parts[0] + "-" + std::to_string(raised);
        found = true;
    }
    // A category the ledger never listed (11 and above with the usual ledger) would
    // otherwise stay at level 1 for ever: it joins the ledger at level 2.
    if (!found) entries.push_back(std::to_string(cat) + "-2");
    std::string ledger;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != 0) ledger += ',';
        ledger += entries[i];
    }
    store.setString(kKey, ledger);
    store.save();
    return 1;
}
