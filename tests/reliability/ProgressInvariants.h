#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace reliability {

// What any saved state of a player's progress must show, judged against the saved states
// seen before it: the game's save points, written down. Made for a player who plays the
// levels of category 1 in order, collects each day's reward and buys nothing. A level
// counts at most once: its count and the ledger's move past it are one save.
class ProgressInvariants {
public:
    ProgressInvariants(std::vector<int> dayRewards, int levelsInCategoryOne);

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

private:
    std::vector<int> rewards_;
    int lastLevel_;
    int ledgerLevel_ = 1;
    std::map<std::string, int> payments_;    // reward day's start -> the reward paid that day
    std::map<std::string, int> dayOfStart_;  // reward day's start -> its day number
};

}  // namespace reliability
