#pragma once
#include <string>
#include <vector>

#include "tools/levelkit/Crossword.h"
#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// The shape rules of a generated level's grid, checked from the level as written: every
// answer is a straight run of neighbouring cells, every word crosses another and all are
// joined, words touch only where they cross (each run of two or more letters in a row or
// column is exactly one answer), the base word is in, and the whole is centred in the grid.
class CrosswordRules {
public:
    static std::vector<std::string> flaws(const LevelContent& level, int rows, int columns);

    // Writes a crossword into a level: centred in the grid, answers sorted by length and
    // then alphabetically, each used cell's token its letter.
    static void fill(const Crossword& crossword, int rows, int columns, LevelContent& level);
};

}  // namespace levelkit
