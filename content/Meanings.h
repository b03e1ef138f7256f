#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The meaning card's dictionary (assets/text/meanings.txt, made by tools/meaninggen): one
// line per word, sorted, "WORD <tab> base <tab> pos <tab> definition [<tab> pos <tab>
// definition]"; "#" lines are comments. Looked up in the text itself: only the lines' starts
// are indexed, once, so the dictionary costs little memory and nothing until first asked.
class Meanings {
public:
    struct Sense {
        std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"
        std::string definition;
    };
    struct Entry {
        std::string word;
        std::string base;  // the form the senses belong to; empty when it is the word
        std::vector<Sense> senses;
    };

    explicit Meanings(std::string text);

    // The entry of an upper-case word; none for a word without a well-formed line.
    std::optional<Entry> find(std::string_view word) const;
    std::size_t size() const { return lines_.size(); }

    // The card's lines: "(base) part of speech: definition" per sense.
    static std::string describe(const Entry& entry);

private:
    std::string_view lineAt(std::size_t i) const;

    std::string text_;
    std::vector<std::size_t> lines_;  // starts of the word lines, in file (sorted) order
};

}  // namespace content
