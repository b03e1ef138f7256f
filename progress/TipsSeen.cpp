/*
 * Remembers which tips the player has met, as a set for lookups and as the text kept in the store.
 * The constructor reads that text once and rebuilds both from its valid parts, writing back only
 * when something was dropped. From then on seen answers from memory, while markSeen writes the
 * store first and memory after.
 */
#include "progress/TipsSeen.h"

#include <stdexcept>

#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kKey = keys::TipsSeen.name;
bool namesTip(const std::string& name) {
    for (Tip tip : kAllTips)
        if (name == tipName(tip)) return true;
    return false;
}

}  // namespace

// These names are saved data: after a change, old lists read as damaged and the tip counts as
// unseen.
const char* tipName(Tip tip) {
    switch (tip) {
        case Tip::Swipe: return "swipe";
        case Tip::Hints: return "hints";
        case Tip::Shuffle: return "shuffle";
        case Tip::Star: return "star";
        case Tip::Meaning: return "meaning";
    }
    throw std::invalid_argument("no such tip");
}

const char* tipText(Tip tip) {
    switch (tip) {
        case Tip::Swipe: return "Swipe across the letters to spell a word.";
        case Tip::Hints: return "Stuck? The bulb shows a letter, the tiles a whole word, for coins.";
        case Tip::Shuffle: return "Shuffle turns the wheel: new neighbours, new words.";
        case Tip::Star: return "Extra words go to the star. Ten fill the jar: 25 coins!";
        case Tip::Meaning: return "Tap a found word in the grid to see what it means.";
    }
    throw std::invalid_argument("no such tip");
}

TipsSeen::TipsSeen(platform::Store& store, platform::Log& log) : store_(store) {
    const std::string text = store_.getString(kKey);
    if (text.empty()) return;
    std::vector<std::string> parts = common::splitAt(text, '#');
    // Without a closing "#" the last part is dropped even if it names a tip: "swipe#hints" keeps
    // "swipe#".
    bool damaged = !parts.back().empty();
    parts.pop_back();  // the empty part after the last "#"
    for (const std::string& part : parts) {
        // A repeated name counts as damage too; its first place is kept.
        if (!namesTip(part) || seen_.count(part) != 0) {
            damaged = true;
            continue;
        }
        seen_.insert(part);
        text_ += part + "#";
    }
    if (!damaged) return;
    log.write(std::string(kKey) + " " + platform::excerpt(text) + " is damaged: kept " + "\"" + text_ + "\"");
    store_.setString(kKey, text_);
    store_.save();
}

bool TipsSeen::seen(Tip tip) const { return seen_.count(tipName(tip)) != 0; }

void TipsSeen::markSeen(Tip tip) {
    if (seen(tip)) return;
    const std::string next = text_ + tipName(tip) + "#";
    store_.setString(kKey, next);
    store_.save();
    // Changed after the store calls, so an exception from them leaves the tip unseen here.
    text_ = next;
    seen_.insert(tipName(tip));
}

}  // namespace progress
