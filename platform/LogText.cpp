/*
 * Makes any text fit for one log line: both public functions first cut on a character boundary,
 * then flatten only the part kept, so a huge text is not copied whole.
 */
#include "platform/LogText.h"

namespace platform {

namespace {

// Cuts before `limit` without splitting a UTF-8 sequence.
std::size_t cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // With limit 4 and the 5 bytes of "abcé", byte 4 continues the é, so the cut moves back to 3.
    std::size_t at = limit;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::string flattened(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return line;
}

}  // namespace

std::string oneLine(std::string_view text, std::size_t limit) {
    const std::size_t cut = cutAt(text, limit);
    std::string line = flattened(text.substr(0, cut));
    // The dots come on top of `limit`.
    if (cut < text.size()) line += "...";
    return line;
}

std::string excerpt(std::string_view text, std::size_t limit) {
    const std::size_t cut = cutAt(text, limit);
    std::string out = "\"" + flattened(text.substr(0, cut)) + "\"";
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace platform
