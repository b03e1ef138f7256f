/*
 * Splits a text into numbered entries and throws the error for a bad one; skipped lines are
 * counted too, so a message names the line's real place in the text.
 */
#include "tools/levelkit/EntryLines.h"

#include <sstream>
#include <stdexcept>

namespace levelkit {

std::vector<EntryLine> entryLines(const std::string& text) {
    std::vector<EntryLine> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without this, a blank line ending in CRLF would pass as an entry.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.at(first) == '#') continue;
        out.push_back(EntryLine{number, line});
    }
    return out;
}

void failAt(const std::string& what, const EntryLine& line, const std::string& why) {
    throw std::runtime_error(what + " line " + std::to_string(line.number) + ": " + why + ": \"" +
                             line.text + "\"");
}

}  // namespace levelkit
