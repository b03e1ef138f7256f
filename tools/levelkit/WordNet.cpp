/*
 * Looks words up in the WordNet database files and returns a few senses for each. load() reads the
 * index and exception files of four parts of speech into memory; the data files stay on disk and
 * are opened again for each definition, so they must remain in place after loading. A look-up
 * finds the word's base form separately in each part, orders the parts that know it, then fetches
 * definitions by byte offset.
 */
#include "tools/levelkit/WordNet.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"

namespace levelkit {

namespace {

// The two tables run in step, and parts_ is filled in their order, which also settles ties in
// senses().
const char* const kNames[4] = {"noun", "verb", "adj", "adv"};
const char kPos[4] = {'n', 'v', 'a', 'r'};

// WordNet's endings for each part of speech: (ending, replacement).
const std::vector<std::pair<std::string, std::string>>& endings(char pos) {
    static const std::vector<std::pair<std::string, std::string>> noun = {
        {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"},
        {"men", "man"}, {"ies", "y"}};
    // Order matters where endings overlap, since baseOf takes the first base the index has:
    // "hoping" tries "hope" before "hop".
    static const std::vector<std::pair<std::string, std::string>> verb = {
        {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"},
        {"ing", ""}};
    static const std::vector<std::pair<std::string, std::string>> adj = {
        {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    static const std::vector<std::pair<std::string, std::string>> none;
    switch (pos) {
        case 'n': return noun;
        case 'v': return verb;
        case 'a': return adj;
        default: return none;
    }
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string f;
    while (in >> f) out.push_back(f);
    return out;
}

}  // namespace

bool WordNet::installedIn(const std::filesystem::path& dir) {
    for (const char* name : kNames) {
        if (!std::filesystem::exists(dir / (std::string("index.") + name)) ||
            !std::filesystem::exists(dir / (std::string("data.") + name))) {
            return false;
        }
    }
    return true;
}

WordNet WordNet::load(const std::filesystem::path& dir) {
    if (!installedIn(dir)) {
        throw std::runtime_error("no WordNet database in " + dir.string() +
                                 " (scripts/levels-setup.sh installs wordnet-base)");
    }
    WordNet out;
    for (std::size_t p = 0; p < 4; ++p) {
        Part& part = out.parts_.at(p);
        part.pos = kPos[p];
        part.data = dir / (std::string("data.") + kNames[p]);
        std::ifstream index(dir / (std::string("index.") + kNames[p]));
        std::string line;
        while (std::getline(index, line)) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            // lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt offsets...
            const auto f = fields(line);
            if (f.size() < 6) continue;
            const std::size_t pointers = static_cast<std::size_t>(std::stoul(f.at(3)));
            // `at` is the position of sense_cnt. Two pointers fill fields 4 and 5, so at = 6, the
            // tagged count is field 7 and the offsets start at field 8.
            const std::size_t at = 4 + pointers;
            if (f.size() < at + 2) continue;
            Entry e;
            e.tagged = std::stoi(f.at(at + 1));
            e.offsets.assign(f.begin() + static_cast<std::ptrdiff_t>(at + 2), f.end());
            if (!e.offsets.empty()) part.index.emplace(f.at(0), std::move(e));
        }
        std::ifstream exc(dir / (std::string(kNames[p]) + ".exc"));
        while (std::getline(exc, line)) {
            const auto f = fields(line);
            // Each line is an irregular form followed by its base forms. An exception file that
            // cannot be opened adds nothing, and loading goes on.
            if (f.size() >= 2) part.exceptions[f[0]].assign(f.begin() + 1, f.end());
        }
    }
    return out;
}

// Tries the word itself, then its exceptions, then the endings. A base counts only when this
// part's index holds it, so senses() can fetch its entry with at().
std::optional<std::string> WordNet::baseOf(const Part& part, const std::string& word) const {
    if (part.index.count(word) > 0) return word;
    const auto exc = part.exceptions.find(word);
    if (exc != part.exceptions.end()) {
        for (const auto& base : exc->second) {
            if (part.index.count(base) > 0) return base;
        }
    }
    for (const auto& [ending, replacement] : endings(part.pos)) {
        // The stem must keep at least one letter; the size test also stops the subtraction below
        // it from wrapping round.
        if (word.size() <= ending.size() ||
            word.compare(word.size() - ending.size(), ending.size(), ending) != 0) {
            continue;
        }
        const std::string base = word.substr(0, word.size() - ending.size()) + replacement;
        if (part.index.count(base) > 0) return base;
    }
    return std::nullopt;
}

std::string WordNet::definitionAt(const Part& part, const std::string& offset) const {
    // Offsets count bytes, so binary mode is needed for the seek to land exactly.
    std::ifstream data(part.data, std::ios::binary);
    data.seekg(static_cast<std::streamoff>(std::stoll(offset)));
    std::string line;
    // A synset line starts with its own offset, which shows whether the seek reached the right
    // line.
    if (!std::getline(data, line) || line.rfind(offset, 0) != 0) {
        throw std::runtime_error("WordNet: no synset at " + offset + " in " + part.data.string());
    }
    const auto bar = line.find(" | ");
    if (bar == std::string::npos) return "";
    std::string gloss = line.substr(bar + 3);
    // The definition ends where the first quoted example begins.
    const auto example = gloss.find("; \"");
    if (example != std::string::npos) gloss.erase(example);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    return gloss;
}

// Gives two senses at most, however large `count` is: the first sense of each of the two leading
// parts, or the first two of the only part that knows the word. With tagged counts of noun 5, verb
// 9 and adjective 1, the verb comes first, then the noun, and the adjective is dropped.
std::vector<WordNet::Sense> WordNet::senses(const std::string& word, std::size_t count) const {
    struct Found {
        const Part* part;
        std::string base;
        const Entry* entry;
    };
    const std::string w = asciiLower(word);
    std::vector<Found> found;
    for (const Part& part : parts_) {
        if (const auto base = baseOf(part, w)) found.push_back({&part, *base, &part.index.at(*base)});
    }
    // Most often met first; nouns, verbs, adjectives, adverbs among equals.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.entry->tagged > b.entry->tagged;
    });
    std::vector<Sense> out;
    auto add = [&](const Found& f, std::size_t k) {
        if (out.size() >= count || k >= f.entry->offsets.size()) return;
        const std::string definition = definitionAt(*f.part, f.entry->offsets[k]);
        // A sense without a definition is left out and no later one takes its place.
        if (!definition.empty()) out.push_back(Sense{f.part->pos, f.base, definition});
    };
    if (found.empty()) return out;
    add(found[0], 0);
    if (found.size() > 1) {
        add(found[1], 0);
    } else {
        add(found[0], 1);
    }
    return out;
}

}  // namespace levelkit
