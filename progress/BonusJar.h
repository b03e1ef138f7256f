#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Log;
class Store;
}  // namespace platform

namespace progress {

class Coins;

// The bonus-word jar: each extra word found fills it by one, and the word that makes it
// full pays kPayment through the coins door and empties it. The fill ("BonusJar") is saved
// in the same save as the word that changes it, so a kill loses no word and pays no jar
// twice.
//
// The words each level has given are kept beside it ("BonusJarWords": per level its place,
// then each word, all followed by "#"; levels separated by "|"), so a level replayed after
// a kill, or after other levels, does not fill the jar again with words it already gave.
// Only levels that count (the newest of each category, today's daily puzzle) fill the jar:
// the caller names their place, and tells which kept places still count: the others (levels
// counted since, past days) are dropped as a word is added. There are at most 22 such
// levels at a time; the oldest of more than kPlacesKept would be forgotten.
class BonusJar {
public:
    static constexpr std::int32_t kCapacity = 10;
    static constexpr std::int32_t kPayment = 25;
    static constexpr std::size_t kPlacesKept = 32;

    enum class Drop {
        Kept,    // already given from this place: nothing changes
        Filled,  // the fill grew by one
        Paid,    // the jar was full: kPayment paid, the fill back at 0
    };

    // Heals a damaged fill (outside 0..kCapacity-1: the nearest end) or word list
    // (unreadable: emptied), each with one log line.
    BonusJar(platform::Store& store, platform::Log& log);

    std::int32_t fill() const;
    using StillCounts = std::function<bool(const std::string& place)>;
    Drop addWord(const std::string& place, const std::string& word, Coins& coins, const StillCounts& stillCounts = {});

private:
    struct Place {
        std::string name;
        std::vector<std::string> words;
    };
    platform::Store& store_;
    std::vector<Place> places_;  // the one used last at the end
};

}  // namespace progress
