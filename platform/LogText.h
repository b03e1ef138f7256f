#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Log lines are single lines of bounded length, whatever text they quote (a damaged saved
// value may be a megabyte long).

// The text on one line (line breaks become spaces), cut after `limit` bytes with "...".
std::string oneLine(std::string_view text, std::size_t limit = 300);

// The text in double quotes for a message: at most `limit` bytes of it on one line, with
// "..." and the full length when it was cut.
std::string excerpt(std::string_view text, std::size_t limit = 80);

// The text with every byte that does not show as itself escaped as \xNN: control bytes
// (NUL, line breaks, escapes) and bytes that are not part of valid UTF-8. Tabs stay.
std::string printable(std::string_view text);

}  // namespace platform
