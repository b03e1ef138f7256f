/*
 * Parses the texts of designs and bindings into values, and looks up types, fields and operations
 * by name. Each parser trims surrounding blanks and then demands that all the rest be used, so
 * "12px" is an error and not 12. Error messages quote the text as it came, blanks included. An
 * unknown name gives null, except in Registry::get, which throws.
 */
#include "engine/Registry.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
// The result points into text and is valid only as long as text lives.
std::string_view trimmed(const std::string& text) {
    std::string_view v(text);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    return v;
}
}  // namespace

float parseNumber(const std::string& text) {
    const std::string_view v = trimmed(text);
    if (v.empty()) throw std::invalid_argument("not a number: '" + text + "'");
    // strtof needs a terminating zero, which a view does not promise, hence the copy.
    const std::string s(v);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older value would
    // look like a failure.
    errno = 0;
    const float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE)
        throw std::invalid_argument("not a number: '" + text + "'");
    return f;
}

std::int32_t parseInt(const std::string& text) {
    std::string_view v = trimmed(text);
    // from_chars takes a leading '-' but not '+'; allow one sign, never two.
    if (v.size() > 1 && v.front() == '+' && v[1] != '-') v.remove_prefix(1);
    std::int32_t out = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Catches blank text, values beyond 32 bits such as "3000000000", and leftovers such as the
    // ".0" of "12.0".
    if (v.empty() || ec != std::errc() || ptr != v.data() + v.size())
        throw std::invalid_argument("not a whole number: '" + text + "'");
    return out;
}

bool parseBool(const std::string& text) {
    const std::string_view v = trimmed(text);
    if (v == "true") return true;
    if (v == "false") return false;
    throw std::invalid_argument("not true or false: '" + text + "'");
}

Color parseColor(const std::string& text) {
    const std::string_view v = trimmed(text);
    // The length is checked first so that each pair of digits read below lies within the text.
    if ((v.size() != 7 && v.size() != 9) || v.front() != '#')
        throw std::invalid_argument("not a colour (#RRGGBB or #RRGGBBAA): '" + text + "'");
    // Alpha keeps its 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* first = v.data() + 1 + i * 2;
        // "#FF8000" runs for i = 0, 1, 2 and gives 255, 128, 0, so about 1, 0.502, 0. The test of
        // ptr rejects a pair like "1G", where from_chars stops after the 1 without an error.
        const auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
        if (ec != std::errc() || ptr != first + 2)
            throw std::invalid_argument("not a colour: '" + text + "'");
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Object: return "object";
        case FieldKind::Component: return "component";
        case FieldKind::Template: return "template";
        case FieldKind::Picture: return "picture";
        case FieldKind::TextFile: return "text resource";
        case FieldKind::Material: return "material";
        case FieldKind::Sound: return "sound";
        case FieldKind::Number: return "number";
        case FieldKind::Int: return "integer";
        case FieldKind::Text: return "text";
        case FieldKind::Bool: return "bool";
        case FieldKind::Color: return "colour";
    }
    // A new kind needs a case above, or its name reads "?".
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    auto it = fields.find(n);
    return it == fields.end() ? nullptr : &it->second;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    auto it = operations.find(n);
    return it == operations.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const TypeInfo& Registry::get(std::string_view name) const {
    if (const TypeInfo* t = find(name)) return *t;
    throw std::out_of_range("unknown component type '" + std::string(name) + "'");
}

}  // namespace engine
