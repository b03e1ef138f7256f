/*
 * Turns the text of a blocklist into sets of whole words and lists of patterns, then tests words
 * against them. The parser sorts each line by its marks and spells out the regular forms of a
 * plain entry, so a lookup needs no grammar. It refuses anything but lower-case letters, which the
 * lookup relies on when it lower-cases only the word asked about.
 */
#include "tools/levelkit/Blocklist.h"

#include <sstream>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

namespace {

bool isVowel(char ch) {
    return ch == 'a' || ch == 'e' || ch == 'i' || ch == 'o' || ch == 'u';
}

// The length is compared first, as the unsigned subtraction would wrap for a tail longer than the
// word.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Expects a lower-case entry. The special endings return early, so their order matters. Forms that
// are no real words do no harm.
std::vector<std::string> Blocklist::inflections(const std::string& e) {
    std::vector<std::string> out{e};
    if (e.empty()) return out;
    const char last = e.back();
    const bool sibilant = last == 's' || last == 'x' || last == 'z' || endsWith(e, "ch") ||
                          endsWith(e, "sh");
    out.push_back(e + (sibilant ? "es" : "s"));
    // Must come before the plain -e case, which would turn "pee" into "peing".
    if (endsWith(e, "ee")) {  // pee: pees, peed, peeing; never "peer"
        out.insert(out.end(), {e + "d", e + "ing"});
        return out;
    }
    if (last == 'e') {
        const std::string stem = e.substr(0, e.size() - 1);
        out.insert(out.end(), {e + "d", e + "r", e + "rs", stem + "ing"});
        return out;
    }
    // "carry" gives carries, carried, carrying and carrier. After a vowel, as in "play", the y
    // stays and the general rule below applies.
    if (last == 'y' && e.size() > 1 && !isVowel(e[e.size() - 2])) {
        const std::string stem = e.substr(0, e.size() - 1);
        out.insert(out.end(), {stem + "ies", stem + "ied", e + "ing", stem + "ier"});
        return out;
    }
    out.insert(out.end(), {e + "ed", e + "ing", e + "er", e + "ers"});
    // One vowel before a final consonant doubles it: stab, stabbed, stabbing.
    const bool cvc = e.size() >= 3 && !isVowel(last) && last != 'w' && last != 'x' &&
                     last != 'y' && isVowel(e[e.size() - 2]) && !isVowel(e[e.size() - 3]);
    // "rain" has two vowels before its n and is not doubled. The undoubled forms stay in the list
    // as well.
    if (cvc) {
        const std::string d = e + last;
        out.insert(out.end(), {d + "ed", d + "ing", d + "er", d + "ers"});
    }
    return out;
}

Blocklist Blocklist::load(const std::filesystem::path& path) {
    return parse(readTextFile(path, "blocklist"));
}

Blocklist Blocklist::parse(const std::string& text) {
    Blocklist list;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so an error gives the line's real place in the file.
        ++number;
        const auto hash = line.find('#');
        // Cut before trimming, so the blanks between a word and its comment go as well.
        if (hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.pop_back();
        }
        std::size_t start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        line.erase(0, start);
        if (line.empty()) continue;
        // "!word": an innocent word an entry would catch; "=word": that word alone, when its
        // inflections are innocent ("=hos" must not catch "hoses").
        if (line.front() == '!' || line.front() == '=') {
            const std::string word = line.substr(1);
            bool plain = word.size() >= 2;
            for (char ch : word) plain = plain && ch >= 'a' && ch <= 'z';
            if (!plain) {
                throw std::runtime_error("blocklist line " + std::to_string(number) +
                                         ": expected one lower-case word after \"" +
                                         line.substr(0, 1) + "\": \"" + line + "\"");
            }
            if (line.front() == '!') {
                // Not counted in entries_, since it blocks nothing.
                list.allowed_.insert(word);
            } else {
                list.exact_.insert(word);
                ++list.entries_;
            }
            continue;
        }
        const bool head = line.front() == '*';
        // The size test keeps a lone "*" from counting as both ends, which would make the length
        // below wrap. For "*ab*" that length is 4 - 1 - 1 = 2, leaving "ab".
        const bool tail = line.size() > 1 && line.back() == '*';
        const std::string core = line.substr(head ? 1 : 0, line.size() - (head ? 1 : 0) - (tail ? 1 : 0));
        // A single letter with stars would block every word that holds it.
        bool ok = core.size() >= 2;
        for (char ch : core) ok = ok && ch >= 'a' && ch <= 'z';
        if (!ok) {
            throw std::runtime_error("blocklist line " + std::to_string(number) +
                                     ": expected one lower-case word, optionally with * at "
                                     "either end: \"" + line + "\"");
        }
        ++list.entries_;
        if (head && tail) {
            list.contains_.push_back(core);
        } else if (head) {
            list.suffixes_.push_back(core);
        } else if (tail) {
            list.prefixes_.push_back(core);
        } else {
            for (auto& form : inflections(core)) list.exact_.insert(form);
        }
    }
    return list;
}

bool Blocklist::blocks(const std::string& word) const {
    const std::string w = asciiLower(word);
    // Comes first, so an allowed word wins over every kind of entry, wherever the lines stand in
    // the file.
    if (allowed_.count(w) > 0) return false;
    if (exact_.count(w) > 0) return true;
    for (const auto& p : prefixes_) {
        // Searching back from position 0 can only match at the start of the word.
        if (w.rfind(p, 0) == 0) return true;
    }
    for (const auto& s : suffixes_) {
        if (endsWith(w, s)) return true;
    }
    for (const auto& c : contains_) {
        if (w.find(c) != std::string::npos) return true;
    }
    return false;
}

}  // namespace levelkit
