#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/WordList.h"

namespace levelkit {

// Per-category figures of a level file, for the README and the designer.
struct CategoryFigures {
    int number = 0;
    std::string name;
    int cost = 0;
    int minLetters = 0, maxLetters = 0;
    int levels = 0;
    double meanAnswers = 0, meanAnswerLength = 0, meanExtras = 0;
    std::map<int, double> answerGradeShare;  // grade -> share of answers (0..1)
};

class LevelStats {
public:
    // Grades come from the word list; a word the list lacks counts under grade 0.
    static std::vector<CategoryFigures> compute(const LevelFileContent& file,
                                                const WordList& words);
    static std::string markdown(const std::vector<CategoryFigures>& figures);
};

}  // namespace levelkit
