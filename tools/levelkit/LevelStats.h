#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// Per-category figures of a level file, for the README and the designer. Ranks are places in
// the frequency list; a word the list lacks counts as rarer than every listed word.
struct CategoryFigures {
    int number = 0;
    std::string name;
    int cost = 0;
    int minLetters = 0, maxLetters = 0;
    int levels = 0;
    int answers = 0;
    double meanAnswers = 0, meanAnswerLength = 0, meanExtras = 0;
    int minAnswers = 0, maxAnswers = 0;
    double meanLettersToFind = 0;  // the letters of all a level's answers
    int minExtras = 0;
    // Extras among the 20,000 commonest words and as long as the level's shortest answer:
    // everyday words the grid did not take (its room, the spacing or the cap on uses).
    double meanEverydayExtras = 0;
    int minSpacing = 0;  // fewest levels of play order before an answer here came back; 0: none did
    int medianRank = 0;
    double within5k = 0, within20k = 0;  // shares of the answers (0..1)
    double fresh = 0;  // share of the answers not an answer in any earlier level of the file
    std::vector<std::string> examples;  // the category's rarest answers, rarest first
};

// The whole file: how often the same answers come back.
struct FileFigures {
    int levels = 0;
    int answers = 0;
    int distinct = 0;
    int medianRank = 0;
    double within5k = 0, within20k = 0;
    std::vector<std::pair<std::string, int>> mostRepeated;  // word, times; most first
};

class LevelStats {
public:
    static constexpr int kUnlisted = 1000000;  // the rank of a word the list lacks

    static std::vector<CategoryFigures> compute(const LevelFileContent& file,
                                                const FrequencyList& frequencies);
    static FileFigures wholeFile(const LevelFileContent& file, const FrequencyList& frequencies);
    // `supply` (letter sets that qualified, per category, as levelgen found them) may be empty.
    static std::string markdown(const std::vector<CategoryFigures>& figures,
                                const FileFigures& whole, const std::vector<int>& supply);
};

}  // namespace levelkit
