#pragma once
#include <cstdint>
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
// The words of the level being played are kept beside it ("BonusJarWords": the level's
// place, then each word, all followed by "#"), so a level replayed after a kill does not
// fill the jar again with words it already gave. Only levels that count (the newest of a
// category, today's daily puzzle) fill the jar: the caller names their place.
class BonusJar {
public:
    static constexpr std::int32_t kCapacity = 10;
    static constexpr std::int32_t kPayment = 25;

    enum class Drop {
        Kept,    // already given from this place: nothing changes
        Filled,  // the fill grew by one
        Paid,    // the jar was full: kPayment paid, the fill back at 0
    };

    // Heals a damaged fill (outside 0..kCapacity-1: the nearest end) or word list
    // (unreadable: emptied), each with one log line.
    BonusJar(platform::Store& store, platform::Log& log);

    std::int32_t fill() const;
    Drop addWord(const std::string& place, const std::string& word, Coins& coins);

private:
    platform::Store& store_;
    std::string place_;
    std::vector<std::string> words_;
};

}  // namespace progress
