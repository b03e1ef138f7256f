#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace levelkit {

// One answer of a level: the word and the grid cells it fills, first letter first.
struct AnswerEntry {
    std::string word;
    std::vector<std::string> cells;
};

// One level as the game reads it: wheel letters, one token per grid cell ("~" unused),
// answers in hint order, extra words.
struct LevelContent {
    std::vector<std::string> wheel;
    std::vector<std::string> grid;
    std::vector<AnswerEntry> answers;
    std::vector<std::string> extras;
};

struct CategoryContent {
    int number = 0;
    std::string name;
    int cost = 0;
    std::vector<LevelContent> levels;  // level k is levels[k - 1]
};

// The whole level file. The seed and note are kept in the file so that it can be made again.
struct LevelFileContent {
    std::uint64_t seed = 0;
    std::string note;
    std::vector<CategoryContent> categories;  // category k is categories[k - 1]
};

}  // namespace levelkit
