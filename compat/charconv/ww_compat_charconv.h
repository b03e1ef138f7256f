// The floating-point conversions of <charconv> for a library that lacks them, apart from
// the <charconv> stand-in so that a complete library's build can test them against its own.
#pragma once
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace ww_compat {
template <class F>
F parse(const char* text, char** end);
template <>
inline float parse<float>(const char* text, char** end) { return std::strtof(text, end); }
template <>
inline double parse<double>(const char* text, char** end) { return std::strtod(text, end); }

template <class F>
std::from_chars_result fromChars(const char* first, const char* last, F& value) {
    // strtod reads more than the standard form: leading space, '+', and "0x" hex, of which
    // the standard reads only the "0".
    std::string text(first, last);
    const bool refused = text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' ||
                         text[0] == '\n' || text[0] == '\r' || text[0] == '\f' || text[0] == '\v';
    if (refused) return {first, std::errc::invalid_argument};
    text = text.substr(0, text.find_first_of("xX"));
    char* end = nullptr;
    errno = 0;
    const F parsed = parse<F>(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = parsed;
    return {first + used, std::errc{}};
}

// As the standard's plain form: the fewest digits that read back as the same value, written
// fixed or scientific, whichever is shorter (fixed when both are as short).
template <class F>
std::to_chars_result toChars(char* first, char* last, F value, int maxDigits) {
    const auto shortest = [value](const char* format, int from, int to) {
        std::string out;
        for (int p = from; p <= to; ++p) {
            char buffer[512];
            const int n = std::snprintf(buffer, sizeof buffer, format, p, static_cast<double>(value));
            if (n < 0 || n >= static_cast<int>(sizeof buffer)) continue;
            out.assign(buffer, static_cast<std::size_t>(n));
            char* end = nullptr;
            if (parse<F>(buffer, &end) == value) break;
        }
        return out;
    };
    std::string text = shortest("%.*e", 0, maxDigits - 1);
    if (std::isfinite(value)) {
        const std::string fixed = shortest("%.*f", 0, 400);
        if (fixed.size() <= text.size()) text = fixed;
    }
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}
}  // namespace ww_compat
