#pragma once
#include <set>
#include <string>

namespace platform {
class Log;
class Store;
}  // namespace platform

namespace progress {

// The tips a new player meets once each, when the thing first matters.
enum class Tip {
    Swipe,    // the hand tracing the first answer of the first level
    Hints,    // the letter and word hints, when the player is stuck
    Shuffle,  // shuffle, the next time the player is stuck
    Star,     // the extra words' star, when the first extra word lands
    Meaning,  // the meaning card, after the first level
};

// Every tip, in the order a new player meets them.
inline constexpr Tip kAllTips[] = {Tip::Swipe, Tip::Hints, Tip::Shuffle, Tip::Star, Tip::Meaning};

const char* tipName(Tip tip);
// What the tip says, on the puzzle screen and on the settings' "How to play" pages.
const char* tipText(Tip tip);

// Which tips were seen, under "TipsSeen": each seen tip's name followed by "#". A tip is
// marked at the moment it shows, so a restart never shows it again.
class TipsSeen {
public:
    // Heals a damaged list (a part that names no tip) by dropping the part, with one log line.
    TipsSeen(platform::Store& store, platform::Log& log);

    bool seen(Tip tip) const;
    // Writes and saves; a tip already seen changes nothing.
    void markSeen(Tip tip);

private:
    platform::Store& store_;
    std::set<std::string> seen_;
    std::string text_;  // as stored, so that marking keeps the order seen
};

}  // namespace progress
