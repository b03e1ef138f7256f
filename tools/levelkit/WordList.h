#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelkit/Blocklist.h"
#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/WordPolicy.h"

namespace levelkit {

// The words the generator may use, from SCOWL's english-words.NN lists: NN is the grade,
// smaller is commoner. Only plain a-z words are kept (no capitals, so no proper names; no
// apostrophes, so no possessives); abbreviations live in other lists and are never read.
// Words are held in upper case, as the level file writes them.
class WordList {
public:
    struct Word {
        std::string text;  // upper case
        int grade = 0;     // the commonest list the word is in
        std::string key;   // its letters, sorted
        int rank = 0;      // place in the frequency list from 1 (commonest); 0: not ranked
        bool answerAllowed = true;  // false: the word policy keeps it out of answers
    };
    // The words of one letter set, found once when the list is made.
    struct LetterSet {
        std::string key;                   // sorted letters
        std::vector<std::size_t> anagrams;  // words of exactly these letters, alphabetical
        std::vector<std::size_t> spelled;   // words spelled from them, each letter used at
                                            // most as often as it appears; alphabetical
    };
    struct LoadStats {
        std::vector<int> grades;  // the lists read
        std::size_t lines = 0, kept = 0, notPlain = 0, wrongLength = 0, blocked = 0, skipped = 0;
    };

    // Reads english-words.NN, american-words.NN and british-words.NN (both spellings of a
    // word, COLOR and COLOUR) for every NN up to maxGrade, less blocked and skipped words and
    // those the policy never shows. Throws std::runtime_error when the folder holds no
    // english-words list.
    static WordList load(const std::filesystem::path& dir, int maxGrade, std::size_t minLength,
                         std::size_t maxLength, const Blocklist& blocklist,
                         const std::set<std::string>& skip, const WordPolicy& policy = {});
    // For tests: words (any case) with their grades; each is ranked 100 times its grade.
    static WordList fromWords(const std::vector<std::pair<std::string, int>>& words);
    // A plain list of words, one per line, "#" comments; lower-cased.
    static std::set<std::string> readWordSet(const std::filesystem::path& path);

    static std::string keyOf(const std::string& word);

    const std::vector<Word>& words() const { return words_; }
    const LoadStats& stats() const { return stats_; }
    std::optional<int> gradeOf(const std::string& upperWord) const;
    // The word's index in words(), or none.
    std::optional<std::size_t> indexOf(const std::string& upperWord) const;

    // Ranks every word by the frequency list. A word the list writes with a capital that is
    // also a proper name (it is spoken mostly as a name: Bill, Rose) stays unranked.
    void rankBy(const FrequencyList& frequencies, const std::set<std::string>& properNames);
    void setRank(std::size_t index, int rank) { words_.at(index).rank = rank; }

    const std::vector<LetterSet>& letterSets() const { return sets_; }  // by key
    // Indexes into letterSets() of the sets of n letters, in key order.
    const std::vector<std::size_t>& letterSetsOfLength(std::size_t n) const;
    // The letter set of `key`, or none.
    const LetterSet* letterSet(const std::string& key) const;
    // Words that can be spelled from the letters of `key`, each letter used at most as often
    // as it appears there; at least minLength letters. Alphabetical.
    std::vector<std::size_t> spelledFrom(const std::string& key, std::size_t minLength) const;
    // Indexes of the words whose letters are exactly `key`, alphabetical.
    std::vector<std::size_t> anagramsOf(const std::string& key) const;
    // Every distinct key of n letters, sorted.
    std::vector<std::string> keysOfLength(std::size_t n) const;

private:
    void index();

    std::vector<Word> words_;  // alphabetical
    std::vector<LetterSet> sets_;
    std::vector<std::vector<std::size_t>> setsByLength_;
    LoadStats stats_;
};

}  // namespace levelkit
