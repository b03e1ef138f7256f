#include "tools/levelkit/ScreenCells.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>

namespace levelkit {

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

std::optional<std::pair<int, int>> ScreenCells::parse(const std::string& text) {
    // r<digits>c<digits>, digits without leading zeros, as the screen names them.
    auto readNumber = [&](std::size_t& pos) -> std::optional<int> {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        const std::size_t len = pos - start;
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
    std::map<std::pair<int, int>, std::string> cells;
    for (const auto& hit : doc.select_nodes("//*[@name]")) {
        const std::string objectName = hit.node().attribute("name").value();
        const auto rc = parse(objectName);
        if (!rc) continue;
        if (!cells.emplace(*rc, objectName).second) {
            problems.push_back("the design names more than one object " + objectName);
        }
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
