#include "common/Decimal.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace common {

namespace {
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A bad text is quoted up to 80 bytes: it may be a saved value of any length.
[[noreturn]] void fail(std::string_view text, std::string_view what, const char* problem) {
    constexpr std::size_t kQuoted = 80;
    const std::string shown = text.size() > kQuoted ? std::string(text.substr(0, kQuoted)) + "..." : std::string(text);
    throw std::invalid_argument(std::string(what) + " " + problem + ": \"" + shown + "\"");
}
}  // namespace

std::int32_t parseDecimal(std::string_view text, std::string_view what) {
    std::string_view v = text;
    while (!v.empty() && isBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
    bool negative = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    if (v.empty()) fail(text, what, "is not a decimal integer");
    // Past 2^31 no sign can bring the value back into range; stopping there also keeps the
    // sum from overflowing on long digit runs.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (char c : v) {
        if (c < '0' || c > '9') fail(text, what, "is not a decimal integer");
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) fail(text, what, "is outside the 32-bit range");
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value >= limit) fail(text, what, "is outside the 32-bit range");
    return static_cast<std::int32_t>(value);
}

}  // namespace common
