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

std::optional<std::string> WordNet::inflectionBaseOf(const Part& part, const std::string& word) const {
    const auto exc = part.exceptions.find(word);
    if (exc != part.exceptions.end()) {
        for (const auto& base : exc->second) {
            if (base != word && part.index.count(base) > 0) return base;
        }
    }
    for (const auto& [ending, replacement] : endings(part.pos)) {
        if (word.size() <= ending.size() ||
            word.compare(word.size() - ending.size(), ending.size(), ending) != 0) {
            continue;
        }
        const std::string base = word.substr(0, word.size() - ending.size()) + replacement;
        if (base != word && part.index.count(base) > 0) return base;
    }
    return std::nullopt;
}

std::optional<std::string> WordNet::baseOf(const Part& part, const std::string& word) const {
    const auto own = part.index.find(word);
    const auto inflected = inflectionBaseOf(part, word);
    if (own == part.index.end()) return inflected;
    // EYES is listed for "opinion or judgment", SHOES for "a particular situation": EYE and
    // SHOE are what a player means. Only a word met more often than its base keeps its own
    // senses (HANDS: the workers).
    // Nouns only: a verb or an adjective listed on its own is its own base (BED is not BE).
    if (part.pos == 'n' && inflected && part.index.at(*inflected).tagged >= own->second.tagged) {
        return inflected;
    }
    return word;
}

WordNet::Synset WordNet::synsetAt(const Part& part, const std::string& offset,
                                  const std::string& base) const {
    std::ifstream data(part.data, std::ios::binary);
    data.seekg(static_cast<std::streamoff>(std::stoll(offset)));
    std::string line;
    if (!std::getline(data, line) || line.rfind(offset, 0) != 0) {
        throw std::runtime_error("WordNet: no synset at " + offset + " in " + part.data.string());
    }
    Synset out;
    const auto bar = line.find(" | ");
    if (bar == std::string::npos) return out;
    // offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (pointer offset pos st)...
    const auto f = fields(line.substr(0, bar));
    if (f.size() >= 4) {
        const std::size_t members = static_cast<std::size_t>(std::stoul(f.at(3), nullptr, 16));
        for (std::size_t m = 0; m < members && 4 + 2 * m < f.size(); ++m) {
            const std::string& member = f.at(4 + 2 * m);
            if (asciiLower(member) != base) continue;
            // A capital: a name (Burger) or an acronym (CAD), not the word a player typed.
            if (member != base) out.late = true;
        }
        const std::size_t at = 4 + 2 * members;
        if (at < f.size()) {
            const std::size_t pointers = static_cast<std::size_t>(std::stoul(f.at(at)));
            for (std::size_t k = 0; k < pointers && at + 4 * k + 2 < f.size(); ++k) {
                const std::string& symbol = f.at(at + 1 + 4 * k);
                const std::string& target = f.at(at + 2 + 4 * k);
                // Domain "law, jurisprudence"; usage "archaism".
                if ((symbol == ";c" && target == "08441203") || (symbol == ";u" && target == "07073447")) {
                    out.late = true;
                }
            }
        }
    }
    std::string gloss = line.substr(bar + 3);
    // The definition ends where the first quoted example begins.
    const auto example = gloss.find("; \"");
    if (example != std::string::npos) gloss.erase(example);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    if (gloss.rfind("(law)", 0) == 0 || gloss.find("unlawful") != std::string::npos) out.late = true;
    out.definition = std::move(gloss);
    return out;
}

std::vector<WordNet::Sense> WordNet::senses(const std::string& word, std::size_t count) const {
    struct Found {
        const Part* part;
        std::string base;
        const Entry* entry;
        std::vector<Synset> synsets;  // in the order a player should meet them
        bool plain = false;           // has a sense that need not come late
    };
    const std::string w = asciiLower(word);
    std::vector<Found> found;
    for (const Part& part : parts_) {
        const auto base = baseOf(part, w);
        if (!base) continue;
        Found f{&part, *base, &part.index.at(*base), {}, false};
        // Only the first few senses can be shown; reading them all would be slow.
        std::vector<Synset> late;
        for (std::size_t k = 0; k < f.entry->offsets.size() && k < 8; ++k) {
            Synset s = synsetAt(part, f.entry->offsets[k], *base);
            if (s.definition.empty()) continue;
            (s.late ? late : f.synsets).push_back(std::move(s));
        }
        f.plain = !f.synsets.empty();
        f.synsets.insert(f.synsets.end(), late.begin(), late.end());
        if (!f.synsets.empty()) found.push_back(std::move(f));
    }
    // Most often met first; nouns, verbs, adjectives, adverbs among equals; a part whose
    // senses all come late after every other.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.plain != b.plain) return a.plain;
        return a.entry->tagged > b.entry->tagged;
    });
    std::vector<Sense> out;
    auto add = [&](const Found& f, std::size_t k) {
        if (out.size() >= count || k >= f.synsets.size()) return;
        if (!out.empty() && f.synsets[k].late) return;  // a second sense only if an everyday one
        out.push_back(Sense{f.part->pos, f.base, f.synsets[k].definition});
    };
    if (found.empty()) return out;
    add(found[0], 0);
    if (found.size() > 1 && (found[1].plain || !found[0].plain)) {
        add(found[1], 0);
    } else {
        add(found[0], 1);
    }
    return out;
}

}  // namespace levelkit
