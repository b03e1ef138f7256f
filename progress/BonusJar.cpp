/*
 * Counts bonus words into a saved fill and remembers which words each place has given, so that a
 * repeated word is refused. The constructor loads and repairs both saved values, and addWord then
 * works from the list in memory. It builds the changed list as a copy, turns it into text, and has
 * that text stored with the new fill in a single save. A filling word is saved here, while a
 * paying one hands its writes to the Coins door, which saves them with the balance.
 */
#include "progress/BonusJar.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kFillKey = keys::BonusJar.name;
constexpr const char* kWordsKey = keys::BonusJarWords.name;

// Letters only, so a word can never hold "#" or "|" and break the saved text. The cast matters
// because std::isalpha is undefined for a negative char.
bool isWord(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

// A place names a level: letters, digits and "-" only, so that it never holds the separator.
bool isPlace(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
    });
}

}  // namespace

BonusJar::BonusJar(platform::Store& store, platform::Log& log) : store_(store) {
    bool healed = false;
    const std::int32_t stored = store_.getInt(kFillKey);
    if (stored < 0 || stored >= kCapacity) {
        // With a capacity of 10, a stored 12 becomes 9 and a stored -3 becomes 0, so the repair
        // itself never leaves a full jar.
        const std::int32_t nearest = std::clamp<std::int32_t>(stored, 0, kCapacity - 1);
        log.write(std::string(kFillKey) + " " + std::to_string(stored) + " is outside 0.." +
                  std::to_string(kCapacity - 1) + ": read as " + std::to_string(nearest));
        store_.setInt(kFillKey, nearest);
        healed = true;
    }
    const std::string text = store_.getString(kWordsKey);
    if (!text.empty()) {
        bool sound = true;
        for (const std::string& entry : common::splitAt(text, '|')) {
            // "a-1#cat#dog#" splits into "a-1", "cat", "dog" and an empty part; the last is
            // checked and removed, the first is the place, the rest are its words.
            std::vector<std::string> parts = common::splitAt(entry, '#');
            // Every part is followed by "#", so the split ends in one empty part.
            sound = parts.size() >= 2 && parts.back().empty() && isPlace(parts.front());
            if (sound) parts.pop_back();
            for (std::size_t i = 1; sound && i < parts.size(); ++i) sound = isWord(parts.at(i));
            if (!sound) break;
            places_.push_back({parts.front(), {parts.begin() + 1, parts.end()}});
        }
        if (!sound) {
            log.write(std::string(kWordsKey) + " " + platform::excerpt(text) + " is unreadable: emptied");
            store_.setString(kWordsKey, "");
            // Entries read before the bad one are dropped too, so memory matches the emptied text.
            places_.clear();
            healed = true;
        }
    }
    if (healed) store_.save();
}

std::int32_t BonusJar::fill() const { return std::clamp<std::int32_t>(store_.getInt(kFillKey), 0, kCapacity - 1); }

BonusJar::Drop BonusJar::addWord(const std::string& place, const std::string& word, Coins& coins,
                                 const StillCounts& stillCounts) {
    if (!isPlace(place)) throw std::invalid_argument("a bonus jar place must be letters, digits and '-'");
    if (!isWord(word)) throw std::invalid_argument("a bonus jar word must be letters only");
    // Changes are made to a copy, so an exception on the way out leaves places_ as it was. A word
    // already given also discards the copy, and with it the dropping of places that no longer
    // count.
    std::vector<Place> places;
    for (const Place& p : places_)
        if (p.name == place || !stillCounts || stillCounts(p.name)) places.push_back(p);
    auto here = std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.name == place; });
    if (here != places.end()) {
        if (std::find(here->words.begin(), here->words.end(), word) != here->words.end()) return Drop::Kept;
        // The place used last goes last, so the oldest goes first when there are too many.
        Place moved = std::move(*here);
        places.erase(here);
        places.push_back(std::move(moved));
    } else {
        places.push_back({place, {}});
        // The new place stands at the end, so the one erased is the oldest and never the one about
        // to take the word.
        if (places.size() > kPlacesKept) places.erase(places.begin());
    }
    places.back().words.push_back(word);
    std::string text;
    for (const Place& p : places) {
        if (!text.empty()) text += '|';
        text += p.name + "#";
        for (const std::string& w : p.words) text += w + "#";
    }

    // A fill of 3 becomes 4; a fill of 9 reaches 10, which pays and stores 0.
    const std::int32_t next = fill() + 1;
    const bool full = next >= kCapacity;
    const auto write = [&] {
        store_.setString(kWordsKey, text);
        store_.setInt(kFillKey, full ? 0 : next);
    };
    if (full) {
        // credit runs write before it sets the balance and then saves, so no save is needed in
        // this branch.
        coins.credit(kPayment, write);
    } else {
        write();
        store_.save();
    }
    places_ = std::move(places);
    return full ? Drop::Paid : Drop::Filled;
}

}  // namespace progress
