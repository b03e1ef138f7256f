/*
 * Holds the grid's cell names in token order and tells where a given name stands. The names come
 * from a fixed row and column loop or from a design's XML, and both ways end in the private
 * constructor, which builds a sorted copy for binary search. Reading a design first counts its
 * objects by name and path, because the checks on each cell need the complete counts. A design
 * without a gridArray list falls back on the object names that parse as cells.
 */
#include "tools/levelkit/ScreenCells.h"

#include <algorithm>
#include <map>
#include <set>
#include <pugixml.hpp>

namespace levelkit {

// The index is stored beside each name before sorting, so a look-up can return the token position.
// A name listed twice sorts by index, so the look-up finds the earlier one.
ScreenCells::ScreenCells(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::size_t i = 0; i < names_.size(); ++i) sorted_.emplace_back(names_[i], i);
    std::sort(sorted_.begin(), sorted_.end());
}

ScreenCells ScreenCells::builtIn() {
    std::vector<std::string> names;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) names.push_back(name(r, c));
    }
    return ScreenCells(std::move(names));
}

std::string ScreenCells::name(int row, int column) {
    // Appended piece by piece: GCC 12 misreports "literal" + std::string as overlapping.
    std::string out = "r";
    out += std::to_string(row);
    out += 'c';
    out += std::to_string(column);
    return out;
}

// Accepts a name only when the whole text is used up: "r12c3" reads 12, needs the c at position 3,
// reads 3 and ends at position 5, while "r1c2x" fails the last test.
std::optional<std::pair<int, int>> ScreenCells::parse(const std::string& text) {
    // r<digits>c<digits>, digits without leading zeros, as the screen names them.
    auto readNumber = [&](std::size_t& pos) -> std::optional<int> {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        const std::size_t len = pos - start;
        // Four digits at most keep stoi within range. "0" passes but "01" does not, so no two
        // texts give the same pair.
        if (len == 0 || len > 4 || (len > 1 && text[start] == '0')) return std::nullopt;
        return std::stoi(text.substr(start, len));
    };
    if (text.size() < 4 || text[0] != 'r') return std::nullopt;
    std::size_t pos = 1;
    const auto row = readNumber(pos);
    if (!row || pos >= text.size() || text[pos] != 'c') return std::nullopt;
    ++pos;
    const auto column = readNumber(pos);
    if (!column || pos != text.size()) return std::nullopt;
    return std::make_pair(*row, *column);
}

std::optional<ScreenCells> ScreenCells::fromDesign(const std::filesystem::path& design,
                                                   std::vector<std::string>& problems) {
    pugi::xml_document doc;
    if (!doc.load_file(design.c_str())) return std::nullopt;
    // Objects of the screen itself, by name and by path ("Canvas/Grid/r0c0"); a template's
    // objects exist only once copied, so they are left out.
    std::map<std::string, int> objectCount;
    std::set<std::string> paths;
    auto walk = [&](auto&& self, const pugi::xml_node& parent, const std::string& prefix) -> void {
        for (const auto& child : parent.children("Object")) {
            const std::string objectName = child.attribute("name").value();
            // An unnamed object is skipped together with everything beneath it.
            if (objectName.empty()) continue;
            const std::string path = prefix.empty() ? objectName : prefix + "/" + objectName;
            ++objectCount[objectName];
            paths.insert(path);
            self(self, child, path);
        }
    };
    for (const auto& root : doc.children()) {
        if (root.type() == pugi::node_element) walk(walk, root, "");
    }
    // The game finds a cell by its object name, so that name must be unique on the screen.
    auto unique = [&](const std::string& name) {
        const auto it = objectCount.find(name);
        if (it == objectCount.end()) {
            problems.push_back("the grid names an object the design lacks: " + name);
        } else if (it->second > 1) {
            problems.push_back("the design names more than one object " + name);
        }
    };

    // The puzzle controller's gridArray gives the cells in token order, when the design has it.
    const auto list = doc.select_node("//List[@field='gridArray'][not(ancestor::Templates)]");
    if (list) {
        std::vector<std::string> names;
        const auto items = list.node().children("Item");
        if (items.begin() != items.end()) {
            for (const auto& item : items) names.emplace_back(item.text().get());
        } else {
            std::string word;
            // The added space ends the last word, which would otherwise stay in `word` and be
            // lost.
            for (char ch : std::string(list.node().text().get()) + " ") {
                if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
                    if (!word.empty()) names.push_back(word);
                    word.clear();
                } else {
                    word.push_back(ch);
                }
            }
        }
        for (auto& name : names) {
            const auto slash = name.rfind('/');
            if (slash != std::string::npos) {
                // A path must exist in full; after that only its last part is kept, so
                // "Canvas/Grid/r0c0" becomes "r0c0".
                if (paths.count(name) == 0) {
                    problems.push_back("the grid names a path the design lacks: " + name);
                }
                name = name.substr(slash + 1);
            }
            // A name with a problem still keeps its place, so the positions of later cells do not
            // shift.
            unique(name);
        }
        return ScreenCells(std::move(names));
    }

    // Otherwise every object named r<d>c<d>, row by row.
    std::map<std::pair<int, int>, std::string> cells;
    for (const auto& [objectName, count] : objectCount) {
        const auto rc = parse(objectName);
        if (!rc) continue;
        // Keyed by the number pair, so r0c10 comes after r0c2, though the text order of
        // objectCount puts it before.
        cells.emplace(*rc, objectName);
        unique(objectName);
    }
    std::vector<std::string> names;
    for (const auto& [rc, cellName] : cells) names.push_back(cellName);
    return ScreenCells(std::move(names));
}

std::optional<std::size_t> ScreenCells::indexOf(const std::string& cellName) const {
    const auto it = std::lower_bound(
        sorted_.begin(), sorted_.end(), cellName,
        [](const std::pair<std::string, std::size_t>& a, const std::string& b) {
            return a.first < b;
        });
    if (it == sorted_.end() || it->first != cellName) return std::nullopt;
    return it->second;
}

}  // namespace levelkit
