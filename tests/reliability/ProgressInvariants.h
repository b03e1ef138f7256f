#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace reliability {

// What any saved state of a player's progress must show, judged against the saved states
// seen before it: the game's save points, written down. Made for a player who plays the
// levels of category 1 in order, collects each day's reward and buys nothing.
//
// One gap is known: the level end counts a level when its panel shows, and the ledger moves
// on only when the next-level button is pressed. A game that ends on the panel (killed, or
// closed) leaves the level counted and still the furthest, so it counts again next time.
// `levelsMayCountAgain` accepts such states (and counts them); without it they are broken.
class ProgressInvariants {
public:
    ProgressInvariants(std::vector<int> dayRewards, int levelsInCategoryOne,
                       bool levelsMayCountAgain);

    // The rewards on the home screen's day buttons, day 1 first.
    static std::vector<int> dayRewardsOfHomeScreen();
    // The answers of each level of category 1 in the shipped level file.
    static std::vector<std::vector<std::string>> answersOfCategoryOne();

    // "1-4,2-1": entries of two plain decimals joined by "-", separated by ",".
    static bool wellFormedLedger(const std::string& text);
    // 21 flags "true" or "false", the first set, each followed by "#"; then only "#"s.
    static bool readableCategoryFlags(const std::string& text);

    // Every broken promise of this state, in words; empty when it is sound.
    std::vector<std::string> check(const platform::Store& store);

    // Category 1's level in the ledger of the last state checked (1 without one).
    int ledgerLevel() const { return ledgerLevel_; }
    std::size_t rewardsCollected() const { return payments_.size(); }
    int recounted() const { return recounted_; }

private:
    std::vector<int> rewards_;
    int lastLevel_;
    bool levelsMayCountAgain_;
    int ledgerLevel_ = 1;
    std::map<std::string, int> payments_;    // reward day's start -> the reward paid that day
    std::map<std::string, int> dayOfStart_;  // reward day's start -> its day number
    int recounted_ = 0;
};

}  // namespace reliability
