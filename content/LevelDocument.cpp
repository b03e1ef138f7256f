#include "content/LevelDocument.h"

#include <algorithm>
#include <stdexcept>


namespace content {

namespace {
const LevelDocument::Nodes kNone;
}

LevelDocument::LevelDocument(const std::string& text, const LevelTextCheck& check) {
    // pugixml is lenient (it takes a doubled attribute, a bare "&", a second root ...): the
    // strict check comes first, so that only a well-formed file is ever read.
    if (const auto fault = check.fault(text)) {
        error_ = "level file is not well-formed XML: " + fault->message;
        return;
    }
    const pugi::xml_parse_result result = doc_.load_buffer(text.data(), text.size());
    if (!result) {
        const auto upTo = text.begin() + std::clamp<std::ptrdiff_t>(result.offset, 0, static_cast<std::ptrdiff_t>(text.size()));
        error_ = "level file is not well-formed XML: line " +
                 std::to_string(std::count(text.begin(), upTo, '\n') + 1) + ": " + result.description();
        doc_.reset();
        return;
    }
    // One search for every category's DATA; a category number only picks an element name,
    // so each category's selection is the matching subset, still in document order.
    // (XPath node sets come back unordered: sort them.)
    pugi::xpath_node_set data = doc_.select_nodes("//LoadData/*/DATA");
    data.sort();
    for (const pugi::xpath_node& hit : data)
        dataByCategory_[hit.node().parent().name()].push_back(hit.node());
}

void LevelDocument::requireWellFormed() const {
    if (!error_.empty()) throw std::runtime_error(error_);
}

const LevelDocument::Nodes& LevelDocument::dataOf(std::int32_t cat) const {
    const auto it = dataByCategory_.find(categoryName(cat));
    return it == dataByCategory_.end() ? kNone : it->second;
}

LevelDocument::Nodes LevelDocument::levelsOf(std::int32_t cat, std::int32_t lvl) const {
    const Nodes& data = dataOf(cat);
    const std::string name = levelName(lvl);
    Nodes levels;
    for (const pugi::xml_node& d : data)
        for (const pugi::xml_node& child : d.children())
            if (child.type() == pugi::node_element && name == child.name()) levels.push_back(child);
    // With several DATA elements one may lie inside another, so their children interleave.
    if (data.size() > 1 && levels.size() > 1) {
        const std::vector<pugi::xpath_node> hits(levels.begin(), levels.end());
        pugi::xpath_node_set ordered(hits.data(), hits.data() + hits.size());
        ordered.sort();
        levels.clear();
        for (const pugi::xpath_node& hit : ordered) levels.push_back(hit.node());
    }
    return levels;
}

}  // namespace content
