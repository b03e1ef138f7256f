#pragma once
#include <vector>

#include "tools/levelkit/Finding.h"
#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// The file-wide rules that keep levels pleasant: answers players know (by the frequency
// list), few repeats, and every level's letters its own.
class ContentRules {
public:
    struct Limits {
        double minWithinCommon = 0.97;  // of all answers, among the commonest `commonRank`
        int commonRank = 20000;
        int easyCategories = 5;         // categories 1 to this ...
        double minEasyWithin = 0.97;    // ... have this share of answers ...
        int easyRank = 5000;            // ... among the commonest this many
        int maxRepeats = 6;             // times one word may be an answer
        double minDistinct = 0.60;      // different words among all answers
    };

    static std::vector<Finding> check(const LevelFileContent& file, const FrequencyList& frequencies,
                                      const Limits& limits);
    static std::vector<Finding> check(const LevelFileContent& file, const FrequencyList& frequencies) {
        return check(file, frequencies, Limits{});
    }
};

}  // namespace levelkit
