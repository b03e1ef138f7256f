#pragma once
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// The level file as written, before any judgement: element names and attribute texts
// exactly as they stand, so the checker can name what is wrong.
struct RawLevel {
    std::string element;      // "LVL_12"
    std::optional<int> number;  // none when the name is not "LVL_" + a plain decimal
    int line = 0;             // 1-based line of the element, for messages
    std::optional<std::string> wheel, grid, answers, extra;
};

struct RawCategory {
    std::string element;        // "Cat_3"
    std::optional<int> number;  // none when the name is not "Cat_" + a plain decimal
    int line = 0;
    int dataCount = 0;          // DATA children; the game reads the first
    std::optional<std::string> total, cost, categoryName, totalCategory, categoryNameLog;
    std::vector<RawLevel> levels;  // LVL_ children of every DATA, in document order
};

struct RawLevelFile {
    int loadDataCount = 0;
    std::optional<std::string> seed;      // LoadData's "seed", written by the generator
    std::vector<RawCategory> categories;  // Cat_ children of the first LoadData
};

}  // namespace levelkit
