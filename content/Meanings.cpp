/*
 * Looks words up in a tab-separated text that is held once, in memory, as a single string. The
 * constructor scans it once and records the offset where each word line starts, sorting those
 * offsets if the words are not in ascending order. A lookup halves that index, re-reading each
 * probed line from the text, and splits only the matching line into fields. Entries own copies of
 * their strings, so they outlive the dictionary.
 */
#include "content/Meanings.h"

#include <algorithm>

namespace content {

namespace {

std::string_view wordOf(std::string_view line) { return line.substr(0, line.find('\t')); }

// Adjacent tabs give an empty field, so an empty base keeps its place: "CAT\t\tn\tan animal"
// splits into four fields, the second empty.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

std::optional<std::string> partOfSpeech(std::string_view pos) {
    if (pos == "n") return "noun";
    if (pos == "v") return "verb";
    if (pos == "a") return "adjective";
    if (pos == "r") return "adverb";
    // The designer's own glosses name these too.
    if (pos == "i") return "exclamation";
    if (pos == "p") return "pronoun";
    if (pos == "e") return "preposition";
    if (pos == "c") return "conjunction";
    if (pos == "d") return "determiner";
    return std::nullopt;
}

}  // namespace

Meanings::Meanings(std::string text) : text_(std::move(text)) {
    std::size_t start = 0;
    std::string_view previous;
    bool sorted = true;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::string_view line(text_.data() + start, end - start);
        if (!line.empty() && line[0] != '#' && line.find('\t') != std::string_view::npos) {
            const std::string_view word = wordOf(line);
            // A repeated word counts as out of order too; the stable sort then keeps file order
            // among equals, and find returns the first.
            if (!lines_.empty() && word <= previous) sorted = false;
            previous = word;
            lines_.push_back(start);
        }
        start = end + 1;
    }
    // A file out of order is still searchable, only not by halving: sort the index.
    if (!sorted) {
        std::stable_sort(lines_.begin(), lines_.end(), [&](std::size_t a, std::size_t b) {
            return wordOf(std::string_view(text_).substr(a)) < wordOf(std::string_view(text_).substr(b));
        });
    }
}

std::string_view Meanings::lineAt(std::size_t i) const {
    const std::size_t start = lines_.at(i);
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + start, end - start);
    // With CRLF line ends, the last definition would otherwise carry the carriage return.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<Meanings::Entry> Meanings::find(std::string_view word) const {
    if (word.empty()) return std::nullopt;
    std::size_t low = 0, high = lines_.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (wordOf(lineAt(mid)) < word) low = mid + 1;
        else high = mid;
    }
    // The bounds test comes first: when every indexed word is smaller, low is past the end and
    // lineAt would throw.
    if (low == lines_.size() || wordOf(lineAt(low)) != word) return std::nullopt;
    const auto fields = fieldsOf(lineAt(low));
    // word, base, then pairs; at least one sense.
    if (fields.size() < 4 || fields.size() % 2 != 0) return std::nullopt;
    Entry entry{std::string(word), std::string(fields[1]), {}};
    for (std::size_t k = 2; k + 1 < fields.size(); k += 2) {
        const auto pos = partOfSpeech(fields[k]);
        // One unknown code or empty definition rejects the whole entry, even if earlier senses
        // were good.
        if (!pos || fields[k + 1].empty()) return std::nullopt;
        entry.senses.push_back(Sense{*pos, std::string(fields[k + 1])});
    }
    return entry;
}

std::string Meanings::describe(const Entry& entry) {
    std::string out;
    for (const auto& s : entry.senses) {
        if (!out.empty()) out += "\n";
        if (!entry.base.empty()) out += "(" + entry.base + ") ";
        out += s.partOfSpeech + ": " + s.definition;
    }
    return out;
}

}  // namespace content
