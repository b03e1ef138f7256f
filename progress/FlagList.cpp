/*
 * Turns "#"-separated flag text into parts and back, and reads, repairs and writes such lists in
 * the store. Splitting keeps empty parts, so positions stay fixed and a flag is found by its
 * index. healFlags rewrites a list only when a part is damaged, while writeFlags always stores and
 * saves.
 */
#include "progress/FlagList.h"

#include <stdexcept>

#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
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

// Takes its own copy to trim. "true#false##" splits with two empty parts at its end, which go, and
// comes back as "true#false#".
std::string joinFlagsKeepingLength(std::vector<std::string> parts) {
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return joinFlags(parts);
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

void healFlags(platform::Store& store, const char* key, std::size_t count, const char* damagedAs,
               platform::Log& log) {
    if (!store.hasKey(key)) return;
    const std::string text = store.getString(key);
    std::vector<std::string> parts = splitFlags(text);
    bool damaged = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string& part = parts[i];
        // The first count parts must be exactly "true" or "false", so an empty part among them is
        // damaged; later parts must be empty. A list shorter than count is not extended.
        const bool sound = i < count ? part == kTrue || part == kFalse : part.empty();
        if (sound) continue;
        part = i < count ? damagedAs : "";
        damaged = true;
    }
    if (!damaged) return;
    // Rejoined as split, without the "#" a rewrite adds: the text keeps its length.
    std::string healed = joinFlags(parts);
    // "true#x" with damagedAs "false" is joined as "true#false#" and loses its last "#". A damaged
    // list has at least one part, so there is always one to remove.
    healed.pop_back();
    log.write(std::string(key) + " " + platform::excerpt(text) + " held damaged flags; read as " +
              platform::excerpt(healed));
    store.setString(key, healed);
    store.save();
}

void writeFlags(platform::Store& store, const char* key, const std::vector<std::string>& parts) {
    store.setString(key, joinFlags(parts));
    store.save();
}

}  // namespace progress
