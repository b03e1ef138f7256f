/*
 * Builds an alphabetical list of upper-case words and indexes it by sorted letters, so that
 * anagrams and words spelled from a set of letters are found without scanning the whole list. Both
 * ways of making a list fill the words first and then build the index, because the look-ups are
 * binary searches that rely on sorted words and sorted keys. Results are mostly positions in the
 * word list, so ascending positions are also alphabetical. Frequency ranks can be set afterwards
 * without rebuilding, as neither order depends on them.
 */
#include "tools/levelkit/WordList.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/LevelFileReader.h"

namespace levelkit {

namespace {

// The empty string is refused too, so blank lines are counted as not plain.
bool plainLower(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s) {
        if (ch < 'a' || ch > 'z') return false;
    }
    return true;
}

}  // namespace

// Words with the same letters share one key: LEAST and STEAL both give AELST. Case is kept, so
// look-ups need upper-case letters to match the stored keys.
std::string WordList::keyOf(const std::string& word) {
    std::string key = word;
    std::sort(key.begin(), key.end());
    return key;
}

WordList WordList::load(const std::filesystem::path& dir, int maxGrade, std::size_t minLength,
                        std::size_t maxLength, const Blocklist& blocklist,
                        const std::set<std::string>& skip, const WordPolicy& policy) {
    std::vector<std::pair<int, std::filesystem::path>> lists;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and sets the error code, so
    // the loop is skipped and the check after it throws.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The words all spellings share, and the American and the British spellings.
        for (const std::string prefix : {"english-words.", "american-words.", "british-words."}) {
            // Searching backwards from position 0 can match only at the start of the name, which
            // makes this a prefix test.
            if (name.rfind(prefix, 0) != 0) continue;
            const auto grade = LevelFileReader::parseDecimal(name.substr(prefix.size()));
            if (grade && *grade <= maxGrade) lists.emplace_back(*grade, entry.path());
        }
    }
    if (ec) throw std::runtime_error("cannot read word folder " + dir.string() + ": " + ec.message());
    // American or British lists alone are not enough; at least one shared list within the grade
    // limit must be present.
    if (std::none_of(lists.begin(), lists.end(), [](const auto& list) {
            return list.second.filename().string().rfind("english-words.", 0) == 0;
        })) {
        throw std::runtime_error("no english-words.NN lists in " + dir.string() +
                                 " (install Debian's scowl package)");
    }
    std::sort(lists.begin(), lists.end());  // commonest first, so the first grade seen wins

    WordList out;
    std::map<std::string, int> grades;
    for (const auto& [grade, path] : lists) {
        out.stats_.grades.push_back(grade);
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path.string());
        std::string line;
        while (std::getline(in, line)) {
            // The file is read in binary mode, so a carriage return from a Windows line ending is
            // still there and would make the word fail the plain-letter test.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++out.stats_.lines;
            // The tests run in a fixed order and each ends the line, so a refused line is counted
            // under its first reason only: a blocked word of the wrong length counts as wrong
            // length.
            if (!plainLower(line)) {
                ++out.stats_.notPlain;
                continue;
            }
            if (line.size() < minLength || line.size() > maxLength) {
                ++out.stats_.wrongLength;
                continue;
            }
            if (blocklist.blocks(line)) {
                ++out.stats_.blocked;
                continue;
            }
            if (skip.count(line) > 0 || !policy.allowsShowing(line)) {
                ++out.stats_.skipped;
                continue;
            }
            // emplace does not overwrite, so a word in both grade 10 and grade 35 keeps 10. The
            // repeat raises no counter but the line count, so the other counts may add up to less
            // than the lines read.
            grades.emplace(line, grade);
        }
    }
    // The map yields the words sorted, and upper-casing plain a-z words keeps that order, which
    // the binary search in indexOf needs. Rank 0 leaves them unranked until rankBy or setRank is
    // called.
    for (const auto& [text, grade] : grades) {
        const std::string u = asciiUpper(text);
        out.words_.push_back(Word{u, grade, keyOf(u), 0, policy.allowsAnswer(text)});
    }
    out.stats_.kept = out.words_.size();
    out.index();
    return out;
}

// No filter is applied here and every word may be an answer. Case is folded before the map, so
// "Cat" with grade 20 and "cat" with grade 10 become one CAT with grade 10 and rank 1000.
WordList WordList::fromWords(const std::vector<std::pair<std::string, int>>& words) {
    std::map<std::string, int> grades;
    for (const auto& [text, grade] : words) {
        const std::string u = asciiUpper(text);
        auto [it, inserted] = grades.emplace(u, grade);
        if (!inserted) it->second = std::min(it->second, grade);
    }
    WordList out;
    for (const auto& [text, grade] : grades) {
        out.words_.push_back(Word{text, grade, keyOf(text), 100 * grade, true});
    }
    out.stats_.kept = out.words_.size();
    out.index();
    return out;
}

std::set<std::string> WordList::readWordSet(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::set<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::string word;
        for (char ch : line) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            // Characters other than letters are dropped and the rest joined, so "don't" is stored
            // as "dont" and two words on one line become one entry.
            if (ch >= 'a' && ch <= 'z') word.push_back(ch);
        }
        if (!word.empty()) out.insert(word);
    }
    return out;
}

void WordList::index() {
    // Letter sets in key order, each with its anagrams; then, once, every set's sub-words.
    std::vector<std::size_t> order(words_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting positions leaves the words in place. Stability keeps words with equal keys in
    // alphabetical order, so each anagram list comes out sorted.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return words_[a].key < words_[b].key;
    });
    sets_.clear();
    for (std::size_t i : order) {
        // Equal keys are neighbours after the sort, so comparing with the last set is enough to
        // tell when a new one starts.
        if (sets_.empty() || sets_.back().key != words_[i].key) {
            sets_.push_back(LetterSet{words_[i].key, {}, {}});
        }
        sets_.back().anagrams.push_back(i);
    }
    setsByLength_.clear();
    // This needs a second pass: spelledFrom looks up other sets by binary search, so every key and
    // anagram list must be in place first. It does not read the spelled lists being filled here.
    for (std::size_t s = 0; s < sets_.size(); ++s) {
        auto& set = sets_[s];
        set.spelled = spelledFrom(set.key, 1);
        const std::size_t n = set.key.size();
        // The outer vector is indexed by length itself, so a set of n letters needs n + 1 slots;
        // lengths without sets stay empty.
        if (setsByLength_.size() <= n) setsByLength_.resize(n + 1);
        setsByLength_[n].push_back(s);
    }
}

// The result points into this list's own storage, so it must not be used after the list is gone or
// its sets are rebuilt.
const WordList::LetterSet* WordList::letterSet(const std::string& key) const {
    const auto it = std::lower_bound(
        sets_.begin(), sets_.end(), key,
        [](const LetterSet& s, const std::string& k) { return s.key < k; });
    if (it == sets_.end() || it->key != key) return nullptr;
    return &*it;
}

const std::vector<std::size_t>& WordList::letterSetsOfLength(std::size_t n) const {
    // A reference has to be returned even for a length beyond the table, so one shared empty
    // vector serves those calls.
    static const std::vector<std::size_t> none;
    return n < setsByLength_.size() ? setsByLength_[n] : none;
}

// The text must be upper case already; it is compared as given, and a lower-case word is not
// found.
std::optional<std::size_t> WordList::indexOf(const std::string& upperWord) const {
    const auto it = std::lower_bound(
        words_.begin(), words_.end(), upperWord,
        [](const Word& w, const std::string& text) { return w.text < text; });
    if (it == words_.end() || it->text != upperWord) return std::nullopt;
    return static_cast<std::size_t>(it - words_.begin());
}

std::optional<int> WordList::gradeOf(const std::string& upperWord) const {
    const auto i = indexOf(upperWord);
    if (!i) return std::nullopt;
    return words_.at(*i).grade;
}

void WordList::rankBy(const FrequencyList& frequencies, const std::set<std::string>& properNames) {
    for (auto& w : words_) {
        const std::string lower = asciiLower(w.text);
        const auto rank = frequencies.rankOf(lower);
        // Both signs are required: a word that is only written with a capital, or only in the name
        // set, keeps its rank. Any earlier rank is overwritten, with 0 for names and unlisted
        // words.
        const bool name = frequencies.writtenCapitalised(lower) && properNames.count(lower) > 0;
        w.rank = rank && !name ? *rank : 0;
    }
}

std::vector<std::size_t> WordList::anagramsOf(const std::string& key) const {
    const LetterSet* set = letterSet(key);
    return set == nullptr ? std::vector<std::size_t>{} : set->anagrams;
}

std::vector<std::size_t> WordList::spelledFrom(const std::string& key, std::size_t minLength) const {
    // Distinct letters with their counts; every choice of 0..count of each is one sub-key.
    std::vector<std::pair<char, int>> groups;
    // The key is sorted here, so callers may pass letters in any order. Groups in letter order
    // also make each sub-key come out sorted, ready for letterSet. AABC gives groups of 2, 1 and
    // 1, so 3 * 2 * 2 = 12 choices including the empty one.
    for (char ch : keyOf(key)) {
        if (!groups.empty() && groups.back().first == ch) {
            ++groups.back().second;
        } else {
            groups.emplace_back(ch, 1);
        }
    }
    std::vector<std::size_t> out;
    std::string sub;
    auto walk = [&](auto&& self, std::size_t g) -> void {
        if (g == groups.size()) {
            if (sub.size() >= minLength && !sub.empty()) {
                if (const LetterSet* set = letterSet(sub)) {
                    out.insert(out.end(), set->anagrams.begin(), set->anagrams.end());
                }
            }
            return;
        }
        const auto [letter, count] = groups[g];
        // Each turn recurses with k copies of the letter in place and then adds one more. For a
        // count of 2 the deeper calls see none, one and two copies, and a third is pushed after
        // the last call, so count + 1 letters are removed afterwards to restore the caller's
        // prefix.
        for (int k = 0; k <= count; ++k) {
            self(self, g + 1);
            sub.push_back(letter);
        }
        sub.resize(sub.size() - static_cast<std::size_t>(count) - 1);
    };
    walk(walk, 0);
    // Each sub-key is visited once and each word belongs to one key, so there are no duplicates to
    // remove. Sorting positions gives alphabetical order.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> WordList::keysOfLength(std::size_t n) const {
    std::vector<std::string> out;
    // The sets were numbered in key order when indexed, so the keys come out sorted without
    // another sort.
    for (std::size_t s : letterSetsOfLength(n)) out.push_back(sets_.at(s).key);
    return out;
}

}  // namespace levelkit
