#pragma once
#include <vector>

#include "tools/levelkit/Finding.h"
#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// The file-wide rules that keep levels pleasant: answers players know (by the frequency
// list), an answer never back soon after it was one (spacing in play order: category by
// category, level by level), none too often, every level's letters its own, and extra
// words in every level.
class ContentRules {
public:
    struct Limits {
        double minWithinCommon = 0.97;  // of all answers, among the commonest `commonRank`
        int commonRank = 20000;
        int easyCategories = 5;         // categories 1 to this ...
        double minEasyWithin = 0.97;    // ... have this share of answers ...
        int easyRank = 5000;            // ... among the commonest this many
        int maxUses = 12;               // times one word may be an answer
        int spacing = 50;               // levels of play order before an answer comes back
        int minExtras = 2;              // extra words of every level
    };

    static std::vector<Finding> check(const LevelFileContent& file, const FrequencyList& frequencies,
                                      const Limits& limits);
    static std::vector<Finding> check(const LevelFileContent& file, const FrequencyList& frequencies) {
        return check(file, frequencies, Limits{});
    }
};

}  // namespace levelkit
