#pragma once
#include <vector>

#include "tools/levelkit/Finding.h"
#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/WordList.h"
#include "tools/levelkit/WordPolicy.h"

namespace levelkit {

// The rules that need the word lists: no real word of a wheel is left out of its level (each
// is an answer or an extra), no answer is a word the policy keeps out of answers, and no
// word the policy never shows is in a level. `words` is the list levelgen reads (blocked and
// skipped words already out, the policy's never-shown words too).
class WordRules {
public:
    static std::vector<Finding> check(const LevelFileContent& file, const WordList& words,
                                      const WordPolicy& policy);
};

}  // namespace levelkit
