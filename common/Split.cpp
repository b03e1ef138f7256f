/*
 * Scans the text once, left to right, copying out the piece before each separator.
 */
#include "common/Split.h"

namespace common {

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        // May equal text.size(), which substr still accepts: "a," ends with from = 2 and an empty
        // piece.
        from = at + 1;
    }
}

}  // namespace common
