/*
 * Joins a finding into readable text, with "file" for an empty category and no level or line when
 * unset.
 */
#include "tools/levelkit/Finding.h"

namespace levelkit {

std::string Finding::format() const {
    std::string out;
    out += category.empty() ? "file" : category;
    if (!level.empty()) out += " " + level;
    if (line > 0) out += " (line " + std::to_string(line) + ")";
    out += ": [" + rule + "] ";
    out += message;
    out += ": \"" + text + "\"";
    return out;
}

}  // namespace levelkit
