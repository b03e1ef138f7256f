#include "progress/FlagList.h"

#include <stdexcept>

#include "common/Split.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

namespace progress {

std::vector<std::string> splitFlags(const std::string& text) { return common::splitAt(text, '#'); }

std::string joinFlags(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        text += part;
        text += '#';
    }
    return text;
}

bool flagSet(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size())
        throw std::out_of_range("flag " + std::to_string(i) + " is past the " +
                                std::to_string(parts.size()) + " parts of the flag list");
    return parts[i] == kTrue;
}

std::vector<std::string> readFlags(const platform::Store& store, const char* key) {
    return splitFlags(store.getString(key));
}

void writeFlags(platform::Store& store, const char* key, const std::vector<std::string>& parts) {
    store.setString(key, joinFlags(parts));
    store.save();
}

}  // namespace progress
