#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelkit/Blocklist.h"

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
    };
    struct LoadStats {
        std::vector<int> grades;  // the lists read
        std::size_t lines = 0, kept = 0, notPlain = 0, wrongLength = 0, blocked = 0, skipped = 0;
    };

    // Reads english-words.NN for every NN up to maxGrade. Throws std::runtime_error when the
    // folder holds no such list.
    static WordList load(const std::filesystem::path& dir, int maxGrade, std::size_t minLength,
                         std::size_t maxLength, const Blocklist& blocklist,
                         const std::set<std::string>& skip);
    // For tests: words (any case) with their grades.
    static WordList fromWords(const std::vector<std::pair<std::string, int>>& words);
    // A plain list of words, one per line, "#" comments; lower-cased.
    static std::set<std::string> readWordSet(const std::filesystem::path& path);

    static std::string keyOf(const std::string& word);

    const std::vector<Word>& words() const { return words_; }
    const LoadStats& stats() const { return stats_; }
    std::optional<int> gradeOf(const std::string& upperWord) const;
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
    std::map<std::string, std::vector<std::size_t>> byKey_;
    LoadStats stats_;
};

}  // namespace levelkit
