#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// Reads WordNet's database files (Debian's wordnet-base: index.POS, data.POS, POS.exc) to
// find what a word means. An inflected form (DABS, RAN, TALLER) is traced to its base form
// by WordNet's own rules: the exception lists first, then its endings; a plural WordNet also
// lists on its own (EYES: "opinion or judgment") takes its base's senses when the base is
// the more often met (EYE: the organ of sight).
class WordNet {
public:
    static constexpr const char* kDefaultDir = "/usr/share/wordnet";

    struct Sense {
        char pos = 'n';          // n noun, v verb, a adjective, r adverb
        std::string base;        // the form WordNet lists, lower case
        std::string definition;  // the gloss without its examples
    };

    // Throws std::runtime_error when a file is missing.
    static WordNet load(const std::filesystem::path& dir);
    static bool installedIn(const std::filesystem::path& dir);

    // Up to `count` senses of a word (any case): the first sense of the part of speech most
    // often met in tagged text, then the first of the next part of speech, else the second
    // sense of the first. Within a part of speech the senses keep WordNet's order (its
    // tagged-sense counts), but a proper noun's (BURGER: a jurist), an acronym's (CAD), a
    // legal and an archaic sense come after every other. Empty when WordNet does not know
    // the word.
    std::vector<Sense> senses(const std::string& word, std::size_t count) const;

private:
    struct Entry {
        int tagged = 0;                      // senses met in tagged text
        std::vector<std::string> offsets;    // synsets, commonest first
    };
    struct Part {
        char pos = 'n';
        std::map<std::string, Entry> index;
        std::map<std::string, std::vector<std::string>> exceptions;
        std::filesystem::path data;
    };
    struct Synset {
        std::string definition;
        bool late = false;  // a name's, an acronym's, a legal or an archaic sense
    };
    std::optional<std::string> baseOf(const Part& part, const std::string& word) const;
    std::optional<std::string> inflectionBaseOf(const Part& part, const std::string& word) const;
    Synset synsetAt(const Part& part, const std::string& offset, const std::string& base) const;

    std::array<Part, 4> parts_;
};

}  // namespace levelkit
