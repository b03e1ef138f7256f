#include "content/LevelDocument.h"

#include <stdexcept>

namespace content {

namespace {
const std::vector<pugi::xml_node> kNone;
}

LevelDocument::LevelDocument(const std::string& text) {
    const pugi::xml_parse_result result = doc_.load_buffer(text.data(), text.size());
    if (!result) {
        error_ = "level file is not well-formed XML: " + std::string(result.description()) +
                 " at offset " + std::to_string(result.offset);
        doc_.reset();
        return;
    }
    // Two path searches cover every query: the category number and level number only pick
    // an element name, so the selections for one category or level are the matching subset,
    // which keeps document order.
    pugi::xpath_node_set data = doc_.select_nodes("//LoadData/*/DATA");
    data.sort();
    for (const pugi::xpath_node& hit : data) {
        dataByCategory_[hit.node().parent().name()].push_back(hit.node());
    }
    pugi::xpath_node_set levels = doc_.select_nodes("//LoadData/*/DATA/*");
    levels.sort();
    for (const pugi::xpath_node& hit : levels) {
        const pugi::xml_node level = hit.node();
        levels_[level.parent().parent().name()][level.name()].push_back(level);
    }
}

void LevelDocument::requireWellFormed() const {
    if (!error_.empty()) throw std::runtime_error(error_);
}

const std::vector<pugi::xml_node>& LevelDocument::dataOf(std::int32_t cat) const {
    const auto it = dataByCategory_.find(categoryName(cat));
    return it == dataByCategory_.end() ? kNone : it->second;
}

const std::vector<pugi::xml_node>& LevelDocument::levelsOf(std::int32_t cat, std::int32_t lvl) const {
    const auto category = levels_.find(categoryName(cat));
    if (category == levels_.end()) return kNone;
    const auto it = category->second.find(levelName(lvl));
    return it == category->second.end() ? kNone : it->second;
}

}  // namespace content
