#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace reliability {

// What any saved state of a player's progress must show, judged against the saved states
// seen before it: the game's save points, written down. Made for a player who plays the
// levels of unlocked categories in order, collects each day's reward, unlocks categories
// and watches videos for coins, finds extra words for the bonus-word jar, and buys
// nothing else. A level counts at most once: its
// count and the ledger's move past it are one save.
class ProgressInvariants {
public:
    ProgressInvariants(std::vector<int> dayRewards, int levelsInCategoryOne);

    // The rewards on the home screen's day buttons, day 1 first.
    static std::vector<int> dayRewardsOfHomeScreen();
    // The answers of each level of a category in the shipped level file.
    static std::vector<std::vector<std::string>> answersOfCategory(int category);
    static std::vector<std::vector<std::string>> answersOfCategoryOne() { return answersOfCategory(1); }
    // The extra words of each level of a category in the shipped level file.
    static std::vector<std::vector<std::string>> extrasOfCategory(int category);
    // A category's price in coins in the shipped level file (0 for one it does not have).
    static int priceOfCategory(int category);

    // "1-4,2-1": entries of two plain decimals joined by "-", separated by ",".
    static bool wellFormedLedger(const std::string& text);
    // 21 flags "true" or "false", the first set, each followed by "#"; then only "#"s.
    static bool readableCategoryFlags(const std::string& text);

    // Every broken promise of this state, in words; empty when it is sound. Up to
    // videosAtMost rewarded videos may have paid their coins by now.
    std::vector<std::string> check(const platform::Store& store, int videosAtMost = 0);

    // A category's level in the ledger of the last state checked (1 without one).
    int ledgerLevel(int category = 1) const;
    // Whether a category was unlocked in the last state checked, and its coins.
    bool unlocked(int category) const;
    int coins() const { return coins_; }
    std::size_t rewardsCollected() const { return payments_.size(); }
    // Coins of watched videos in the last state checked.
    int videoCoins() const { return videoCoins_; }
    // Coins of full bonus-word jars in the last state checked.
    int jarCoins() const { return jarCoins_; }

private:
    std::vector<int> rewards_;
    int lastLevel_;
    std::map<int, int> ledger_;       // category -> its level in the ledger
    std::vector<bool> unlocked_;      // by category, from 1
    int coins_ = 0;
    int videoCoins_ = 0;
    int jarCoins_ = 0;
    std::map<std::string, int> payments_;    // reward day's start -> the reward paid that day
    std::map<std::string, int> dayOfStart_;  // reward day's start -> its day number
};

}  // namespace reliability
