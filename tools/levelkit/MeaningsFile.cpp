#include "tools/levelkit/MeaningsFile.h"

#include <algorithm>
#include <set>

#include "tools/levelkit/AsciiCase.h"

namespace levelkit {

std::vector<std::string> MeaningsFile::wordsOf(const LevelFileContent& file) {
    std::set<std::string> words;
    for (const auto& c : file.categories) {
        for (const auto& l : c.levels) {
            for (const auto& a : l.answers) words.insert(a.word);
            for (const auto& e : l.extras) {
                if (!e.empty()) words.insert(e);
            }
        }
    }
    return {words.begin(), words.end()};
}

std::string MeaningsFile::shorten(const std::string& definition) {
    std::string text;
    for (char ch : definition) text += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
    if (text.size() <= kMaxDefinition) return text;
    const std::string head = text.substr(0, kMaxDefinition - 3);
    for (const char* stop : {"; ", ", "}) {
        const auto at = head.rfind(stop);
        if (at != std::string::npos && at > kMaxDefinition / 2) return head.substr(0, at) + "...";
    }
    const auto space = head.rfind(' ');
    return (space == std::string::npos ? head : head.substr(0, space)) + "...";
}

std::string MeaningsFile::write(const std::vector<std::string>& words, const WordNet& wordNet) {
    std::string out =
        "# Meanings of the level file's words, from WordNet 3.0 (Princeton University; its\n"
        "# licence is WORDNET-LICENSE beside this file). Made by tools/meaninggen: do not edit.\n"
        "# WORD, base form (empty: the word itself), then per sense: part of speech, definition.\n";
    for (const auto& word : words) {
        const auto senses = wordNet.senses(word, 2);
        if (senses.empty()) continue;
        const std::string lowerWord = asciiLower(word);
        out += word;
        out += '\t';
        // One base form for the line: the first sense's, when it differs from the word.
        if (senses.front().base != lowerWord) out += senses.front().base;
        for (const auto& s : senses) {
            out += '\t';
            out += s.pos;
            out += '\t';
            out += shorten(s.definition);
        }
        out += '\n';
    }
    return out;
}

}  // namespace levelkit
