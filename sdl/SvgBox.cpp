/*
 * Reads an SVG's box from its text alone, without a full XML parser, and rewrites the root tag so
 * that a part of that box fills a given pixel size. Both entry points find the root start tag,
 * split it into attributes and work out the box from those; a failure at any step ends the call
 * with null. The attributes are views into the caller's text, so that text must stay alive until
 * the call returns.
 */
#include "sdl/SvgBox.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sdl {

namespace {
struct Attribute {
    std::string_view name;
    std::string_view value;
    std::size_t from = 0, to = 0;  // where the whole attribute is in the text
};

// The root <svg> element's start tag: where its attributes begin and end.
bool rootTag(std::string_view svg, std::size_t& from, std::size_t& to) {
    for (std::size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
        const std::size_t next = at + 4;
        if (next >= svg.size()) return false;
        // The character after "<svg" must end the element's name, so "<svgfoo" is passed over and
        // the search goes on.
        const char c = svg[next];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '>') continue;
        const std::size_t end = svg.find('>', next);
        if (end == std::string_view::npos) return false;
        from = next;
        // The slash of a self-closing tag stays out of the range, or attributes() would take it
        // for a name without a value and fail. reshaped() copies it back with the rest of the
        // text.
        to = end > next && svg[end - 1] == '/' ? end - 1 : end;
        return true;
    }
    return false;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The tag's attributes, strictly: name="value" or name='value', nothing else.
std::optional<std::vector<Attribute>> attributes(std::string_view svg, std::size_t from, std::size_t to) {
    std::vector<Attribute> out;
    std::size_t i = from;
    while (true) {
        while (i < to && space(svg[i])) ++i;
        // The tag may end only here, between attributes; running out of text inside one gives
        // null.
        if (i >= to) return out;
        Attribute a;
        a.from = i;
        while (i < to && !space(svg[i]) && svg[i] != '=') ++i;
        a.name = svg.substr(a.from, i - a.from);
        while (i < to && space(svg[i])) ++i;
        if (i >= to || svg[i] != '=') return std::nullopt;
        ++i;
        while (i < to && space(svg[i])) ++i;
        if (i >= to || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
        const char quote = svg[i++];
        const std::size_t valueFrom = i;
        while (i < to && svg[i] != quote) ++i;
        if (i >= to) return std::nullopt;
        a.value = svg.substr(valueFrom, i - valueFrom);
        // One past the closing quote, so from and to span the name, equals sign and quotes, and
        // reshaped() can copy the attribute unchanged.
        a.to = ++i;
        if (a.name.empty()) return std::nullopt;
        out.push_back(a);
    }
}

// Numbers separated by spaces or commas; a length may end in "px".
std::optional<std::vector<float>> numbers(std::string_view text, bool lengths) {
    std::vector<float> out;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && (space(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size()) return out;
        float v = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
        // Overflow comes back as an error code, but "inf" and "nan" parse without one and need the
        // finite check.
        if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
        if (lengths && text.substr(i, 2) == "px") i += 2;
        // A number must run up to a separator or the end: "10%" and "10em" give null, while "10px"
        // gives 10 when lengths are read.
        if (i < text.size() && !space(text[i]) && text[i] != ',') return std::nullopt;
        out.push_back(v);
    }
}

std::optional<float> length(const std::vector<Attribute>& attrs, std::string_view name) {
    for (const Attribute& a : attrs)
        if (a.name == name) {
            const auto v = numbers(a.value, true);
            if (v && v->size() == 1 && v->front() > 0) return v->front();
            return std::nullopt;
        }
    return std::nullopt;
}

// A viewBox decides alone once it is present: a malformed one gives null and does not fall back on
// width and height. Without one, both lengths are needed and the box starts at 0, 0.
std::optional<SvgBox> boxOf(const std::vector<Attribute>& attrs) {
    for (const Attribute& a : attrs)
        if (a.name == "viewBox") {
            const auto v = numbers(a.value, false);
            if (!v || v->size() != 4 || !(v->at(2) > 0) || !(v->at(3) > 0)) return std::nullopt;
            return SvgBox{v->at(0), v->at(1), v->at(2), v->at(3)};
        }
    const auto w = length(attrs, "width");
    const auto h = length(attrs, "height");
    if (!w || !h) return std::nullopt;
    return SvgBox{0, 0, *w, *h};
}
}  // namespace

std::optional<SvgBox> SvgBox::of(std::string_view svg) {
    std::size_t from = 0, to = 0;
    if (!rootTag(svg, from, to)) return std::nullopt;
    const auto attrs = attributes(svg, from, to);
    return attrs ? boxOf(*attrs) : std::nullopt;
}

std::optional<std::string> SvgBox::reshaped(std::string_view svg, int width, int height, float x0, float y0, float x1,
                                            float y1) {
    std::size_t from = 0, to = 0;
    // The comparisons are negated so that a NaN share is refused too.
    if (width < 1 || height < 1 || !(x1 > x0) || !(y1 > y0) || !rootTag(svg, from, to)) return std::nullopt;
    const auto attrs = attributes(svg, from, to);
    if (!attrs) return std::nullopt;
    const std::optional<SvgBox> box = boxOf(*attrs);
    if (!box) return std::nullopt;
    std::string out(svg.substr(0, from));
    // Its other attributes as they were; its size, box and fit ours.
    for (const Attribute& a : *attrs) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
        out += ' ';
        out += svg.substr(a.from, a.to - a.from);
    }
    char place[160];
    // The part is given in shares of the old box: with box 0 0 200 100 and shares from (0.25, 0)
    // to (0.75, 1), the new viewBox is 50 0 100 100.
    std::snprintf(place, sizeof place, " width=\"%d\" height=\"%d\" viewBox=\"%.6g %.6g %.6g %.6g\" preserveAspectRatio=\"none\"",
                  width, height, static_cast<double>(box->x + box->width * x0), static_cast<double>(box->y + box->height * y0),
                  static_cast<double>(box->width * (x1 - x0)), static_cast<double>(box->height * (y1 - y0)));
    out += place;
    out += svg.substr(to);
    return out;
}

}  // namespace sdl
