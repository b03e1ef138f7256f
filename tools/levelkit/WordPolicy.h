#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// The designer's word policy (tools/levelgen/wordpolicy.txt): real words kept out of the
// grid, grouped, each group with its reason. A group either keeps its words out of answers
// only (they may still be extra words: archaic forms, chat spellings) or keeps them out of
// the level altogether (crude words, slurs and their homographs).
//
//   # comment
//   [archaic: not an answer] Forms no longer spoken; they read as mistakes.
//   doth
//   [crude: never shown] Bodily words a family game does not show.
//   snot
//
// One lower-case word a line; anything else (two words, a capital, a word before the first
// group, a group without a reason, a word twice) is an error naming its line.
class WordPolicy {
public:
    enum class Reach { NotAnAnswer, NeverShown };
    struct Group {
        std::string name;
        Reach reach = Reach::NotAnAnswer;
        std::string reason;
        std::vector<std::string> words;
    };

    WordPolicy() = default;
    static WordPolicy load(const std::filesystem::path& path);
    static WordPolicy parse(const std::string& text);

    // Case does not matter.
    bool allowsAnswer(const std::string& word) const;
    bool allowsShowing(const std::string& word) const;
    // The group holding the word, or none.
    const Group* groupOf(const std::string& word) const;
    const std::vector<Group>& groups() const { return groups_; }

private:
    std::vector<Group> groups_;
    std::map<std::string, std::size_t> groupByWord_;
};

// A plain list of words, one lower-case word a line, "#" starting a comment line: strict, so
// that a line of several words is an error naming the line, not one long entry.
std::vector<std::string> readStrictWordLines(const std::string& text, const std::string& what);

}  // namespace levelkit
