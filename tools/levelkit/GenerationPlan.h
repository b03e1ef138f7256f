#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace levelkit {

// What the generator makes for one category: how many levels, how many wheel letters, how
// common its base words and answers must be, which word grades give its extras, how many
// answers each level's crossword holds, and the price.
struct CategoryPlan {
    int number = 0;
    std::string name;
    int cost = 0;
    int levels = 0;
    int letters = 0;       // wheel letters, 3 to 6: the base word's length
    int baseRank = 0;      // base word among the commonest this many words of the frequency list
    int answerRank = 0;    // answers among the commonest this many (at least baseRank)
    int extraGrade = 0;    // every word from english-words.NN with NN up to this is valid:
                           // answers come from them, the others are extras
    int minLength = 3;     // the shortest answer; shorter words are extras
    int minAnswers = 0;    // answers in the grid, base word included
    int maxAnswers = 0;
    int lengthWeight = 0;  // percent: how strongly longer answers are preferred
};

// The plan for the whole file. Text form: a header line, then one comma-separated line per
// category in the header's column order; "#" lines are comments.
class GenerationPlan {
public:
    static const char* header();
    static GenerationPlan builtIn();
    // The daily puzzles' pool: one row per wheel length, all named "Daily"; their levels
    // take turns in one category.
    static GenerationPlan dailyPool();
    // Throws std::runtime_error naming the line for anything malformed or out of range.
    static GenerationPlan parse(const std::string& text);
    static GenerationPlan load(const std::filesystem::path& path);

    std::string toText() const;
    int maxGrade() const;

    std::vector<CategoryPlan> categories;
};

}  // namespace levelkit
