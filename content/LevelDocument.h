#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "content/LevelTextCheck.h"

namespace content {

// One parse of the level file, with the category elements that the reader's paths select
// found once, so that repeated queries on the same text need no new parse and no new
// search of the whole document:
//   "//LoadData/Cat_<c>/DATA"          -> dataOf(c)
//   "//LoadData/Cat_<c>/DATA/LVL_<l>"  -> levelsOf(c, l)
// Both lists are in document order, as the reader's callers expect of the selections.
// A text that is not well-formed XML gives a document that only knows its error.
class LevelDocument {
public:
    using Nodes = std::vector<pugi::xml_node>;

    explicit LevelDocument(const std::string& text, const LevelTextCheck& check = LevelTextCheck::shipped());
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    bool wellFormed() const { return error_.empty(); }
    // Throws std::runtime_error with the parse error when the text was not well-formed.
    void requireWellFormed() const;

    const Nodes& dataOf(std::int32_t cat) const;
    Nodes levelsOf(std::int32_t cat, std::int32_t lvl) const;

    static std::string categoryName(std::int32_t cat) { return "Cat_" + std::to_string(cat); }
    static std::string levelName(std::int32_t lvl) { return "LVL_" + std::to_string(lvl); }

private:
    pugi::xml_document doc_;
    std::string error_;
    // Keyed by the category element's name ("Cat_1"), which lives in the document.
    std::unordered_map<std::string_view, Nodes> dataByCategory_;
};

}  // namespace content
