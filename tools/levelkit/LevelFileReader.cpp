/*
 * Reads level XML in two steps. readText checks the text strictly, parses it and copies elements
 * and attributes into a raw form that keeps missing values and bad numbers, along with line
 * numbers, so that they can still be reported. toContent then turns the raw form into typed
 * content and throws at the first thing it cannot convert. Reading reports failure through Result
 * instead, so its ok flag must be looked at before the file is used.
 */
#include "tools/levelkit/LevelFileReader.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/StrictXml.h"
#include "tools/levelkit/LevelCodec.h"

namespace levelkit {

namespace {

// Keeps an absent attribute apart from an empty one: EXTRA="" is a valid empty text, while no
// EXTRA at all gives nullopt.
std::optional<std::string> attribute(const pugi::xml_node& node, const char* name) {
    const auto attr = node.attribute(name);
    if (!attr) return std::nullopt;
    return std::string(attr.value());
}

// pugixml keeps byte offsets; lines make messages useful to a designer.
class LineIndex {
public:
    // Records where each line after the first begins: "a\nbc\n" gives 2 and 5. Offset 3 has one
    // start at or before it, so lineOf answers 2.
    explicit LineIndex(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') starts_.push_back(i + 1);
        }
    }
    int lineOf(std::ptrdiff_t offset) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(),
                                         static_cast<std::size_t>(offset < 0 ? 0 : offset));
        return static_cast<int>(it - starts_.begin()) + 1;
    }

private:
    std::vector<std::size_t> starts_;
};

}  // namespace

std::optional<int> LevelFileReader::parseDecimal(const std::string& text) {
    // Ten digits are enough for the largest int and cannot overflow the long long; the range test
    // after the loop refuses what is still too big. Signs and spaces are refused, leading zeros
    // are accepted.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

// "Cat_7" gives 7, while "Cat_", "Cat_07" and "Cat_x" give none. "Cat_0" gives 0, which is left to
// the caller to judge.
std::optional<int> LevelFileReader::numberAfter(const std::string& name,
                                                const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    return parseDecimal(digits);
}

std::optional<std::uint64_t> LevelFileReader::parseSeed(const std::string& text) {
    // The largest 19-digit number is below 2^64, so the loop cannot overflow. Twenty digits might,
    // and are refused.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return value;
}

LevelFileReader::Result LevelFileReader::readFile(const std::filesystem::path& path) {
    // Binary mode leaves line ends untranslated, so the text is parsed byte for byte as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result{false, "cannot open " + path.string(), {}};
    std::ostringstream text;
    text << in.rdbuf();
    return readText(text.str());
}

LevelFileReader::Result LevelFileReader::readText(const std::string& text) {
    Result result;
    // pugixml alone takes a doubled attribute, a bare "&", a second root and the like.
    if (const auto fault = platform::strictXmlFault(text)) {
        result.error = "not well-formed XML: " + fault->what + " at line " + std::to_string(fault->line);
        return result;
    }
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        const LineIndex lines(text);
        result.error = std::string("not well-formed XML: ") + parsed.description() +
                       " at line " + std::to_string(lines.lineOf(parsed.offset));
        return result;
    }
    const LineIndex lines(text);
    const auto loadData = doc.select_nodes("//LoadData");
    result.file.loadDataCount = static_cast<int>(loadData.size());
    // A document without LoadData still counts as read: the zero count lets the checker report it
    // as a content fault.
    if (loadData.empty()) {
        result.ok = true;
        return result;
    }
    // Only the first LoadData is read, however many loadDataCount holds.
    const pugi::xml_node root = loadData.first().node();
    result.file.seed = attribute(root, "seed");
    for (const auto& cat : root.children()) {
        if (cat.type() != pugi::node_element) continue;
        const std::string name = cat.name();
        // Elements with another prefix are ignored, but "Cat_x" is kept without a number so that
        // the checker can name it.
        if (name.rfind("Cat_", 0) != 0) continue;
        RawCategory category;
        category.element = name;
        category.number = numberAfter(name, "Cat_");
        category.line = lines.lineOf(cat.offset_debug());
        bool first = true;
        for (const auto& data : cat.children("DATA")) {
            ++category.dataCount;
            // The attributes come from the first DATA alone, whereas the levels of every DATA are
            // collected in file order.
            if (first) {
                category.total = attribute(data, "TOTAL");
                category.cost = attribute(data, "Cost");
                category.categoryName = attribute(data, "CategoryName");
                category.totalCategory = attribute(data, "TotalCategory");
                category.categoryNameLog = attribute(data, "Category_Name");
                first = false;
            }
            for (const auto& lvl : data.children()) {
                if (lvl.type() != pugi::node_element) continue;
                const std::string lvlName = lvl.name();
                if (lvlName.rfind("LVL_", 0) != 0) continue;
                RawLevel level;
                level.element = lvlName;
                level.number = numberAfter(lvlName, "LVL_");
                level.line = lines.lineOf(lvl.offset_debug());
                level.wheel = attribute(lvl, "WORDSPLITARRAY");
                level.grid = attribute(lvl, "GRIDWORDS");
                level.answers = attribute(lvl, "ANSPOS");
                level.extra = attribute(lvl, "EXTRA");
                category.levels.push_back(std::move(level));
            }
        }
        result.file.categories.push_back(std::move(category));
    }
    result.ok = true;
    return result;
}

// Level numbers are not carried over: a level's place in the list is its order in the file. A
// missing seed leaves the default in place, and a missing category name becomes empty.
LevelFileContent LevelFileReader::toContent(const RawLevelFile& raw) {
    LevelFileContent content;
    if (raw.seed) {
        const auto seed = parseSeed(*raw.seed);
        if (!seed) throw std::runtime_error("bad seed " + *raw.seed);
        content.seed = *seed;
    }
    for (const auto& cat : raw.categories) {
        if (!cat.number || !cat.cost) throw std::runtime_error("bad category " + cat.element);
        CategoryContent category;
        category.number = *cat.number;
        category.name = cat.categoryName.value_or("");
        const auto cost = parseDecimal(*cat.cost);
        if (!cost) throw std::runtime_error("bad Cost in " + cat.element);
        category.cost = *cost;
        for (const auto& lvl : cat.levels) {
            if (!lvl.wheel || !lvl.grid || !lvl.answers || !lvl.extra) {
                throw std::runtime_error("level attribute missing in " + cat.element + "/" +
                                         lvl.element);
            }
            LevelContent level = LevelCodec::decode(*lvl.wheel, *lvl.grid, *lvl.answers,
                                                    *lvl.extra);
            // Decoding "" leaves one empty extra word, which would otherwise count as a word of
            // the level.
            if (lvl.extra->empty()) level.extras.clear();
            category.levels.push_back(std::move(level));
        }
        content.categories.push_back(std::move(category));
    }
    return content;
}

}  // namespace levelkit
