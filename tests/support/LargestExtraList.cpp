/*
 * Finds the level with the most extra words by plain text search, without an XML parser. Level
 * tags are visited in file order while a second position follows the category tags, so each level
 * is paired with the last category opened before it.
 */
#include "tests/support/LargestExtraList.h"

#include <cstdlib>
#include <stdexcept>

#include "common/Split.h"
#include "tests/support/FileText.h"

namespace testing_support {

namespace {

// The number that follows the tag's name at `at`, as in "<Cat_19>" or "<LVL_79 ".
int numberAfter(const std::string& text, std::size_t at, const std::string& tag) {
    // atoi stops at the first character that is not a digit, so "19>" gives 19.
    return std::atoi(text.c_str() + at + tag.size());
}

}  // namespace

ExtraListLevel largestExtraList() {
    const std::string text = fileText(std::string(WW_ASSET_DIR) + "/text/levels.xml");
    if (text.empty()) throw std::runtime_error("cannot read the shipped level file");
    ExtraListLevel best;
    int category = 0;
    std::size_t nextCategory = text.find("<Cat_");
    for (std::size_t at = text.find("<LVL_"); at != std::string::npos; at = text.find("<LVL_", at + 1)) {
        while (nextCategory != std::string::npos && nextCategory < at) {
            category = numberAfter(text, nextCategory, "<Cat_");
            nextCategory = text.find("<Cat_", nextCategory + 1);
        }
        const std::size_t key = text.find("EXTRA=\"", at);
        // A missing key is passed on as npos, so one check below covers both a missing list and an
        // unclosed one; 7 is the length of EXTRA=" itself.
        const std::size_t end = key == std::string::npos ? key : text.find('"', key + 7);
        if (end == std::string::npos) throw std::runtime_error("a level without its EXTRA list");
        const std::string list = text.substr(key + 7, end - key - 7);
        std::vector<std::string> words;
        if (!list.empty()) words = common::splitAt(list, ',');
        // The strict comparison keeps the earlier level on a tie.
        if (words.size() > best.words.size()) best = {category, numberAfter(text, at, "<LVL_"), words};
    }
    return best;
}

}  // namespace testing_support
