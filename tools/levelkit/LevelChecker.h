#pragma once
#include <string>
#include <vector>

#include "tools/levelkit/Finding.h"
#include "tools/levelkit/RawLevelFile.h"
#include "tools/levelkit/ScreenCells.h"

namespace levelkit {

// Reports every breach of the level file's content rules, and everything else that makes a
// level unplayable or broken on the puzzle screen whose grid cells are given.
class LevelChecker {
public:
    explicit LevelChecker(ScreenCells cells);
    // The names the categories must carry, first category first: by default the home
    // screen's; the daily puzzles' pool has one category, "Daily".
    LevelChecker(ScreenCells cells, std::vector<std::string> categoryNames);
    static const char* dailyName() { return "Daily"; }

    std::vector<Finding> check(const RawLevelFile& file) const;
    // Findings for one level element; `category` names the category for the messages.
    std::vector<Finding> checkLevel(const RawCategory& category, const RawLevel& level) const;

private:
    void checkCategoryNumbers(const RawLevelFile& file, std::vector<Finding>& out) const;
    void checkCategory(const RawCategory& category, std::vector<Finding>& out) const;

    ScreenCells cells_;
    std::vector<std::string> categoryNames_;
};

}  // namespace levelkit
