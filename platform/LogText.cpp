/*
 * Makes text of unknown content fit for a log line. oneLine() and excerpt() share cutAt(), which
 * bounds the length, and flattened(), which removes the line breaks; they differ in how they mark
 * a cut. printable() works separately: it copies what utf8SequenceAt() accepts and escapes the
 * rest byte by byte.
 */
#include "platform/LogText.h"

namespace platform {

namespace {

// Cuts before `limit` without splitting a UTF-8 sequence.
std::size_t cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // text[limit] exists here because the text is longer than limit. With "a" and a two-byte
    // letter (61 C3 A9) and limit 2, it steps back from A9 to C3 and keeps only the "a".
    std::size_t at = limit;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::string flattened(std::string_view text) {
    // Each byte is replaced by one space, so the length stays the same and "\r\n" gives two
    // spaces.
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return line;
}

}  // namespace

std::string oneLine(std::string_view text, std::size_t limit) {
    const std::size_t cut = cutAt(text, limit);
    std::string line = flattened(text.substr(0, cut));
    if (cut < text.size()) line += "...";
    return line;
}

std::string excerpt(std::string_view text, std::size_t limit) {
    const std::size_t cut = cutAt(text, limit);
    std::string out = "\"" + flattened(text.substr(0, cut)) + "\"";
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

namespace {

// The length of the valid UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so neither
    // counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (at + length > text.size()) return 0;
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8SequenceAt(text, i); n > 0) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        } else if (c == '\t' || (c >= 0x20 && c != 0x7F)) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out += "\\x";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
        // Only one byte is skipped, so valid text right after a bad byte survives: C3 41 becomes
        // \xC3 and then "A".
        ++i;
    }
    return out;
}

}  // namespace platform
