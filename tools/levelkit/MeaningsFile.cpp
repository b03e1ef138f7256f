#include "tools/levelkit/MeaningsFile.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/EntryLines.h"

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

std::vector<std::string> MeaningsFile::wordsOf(const std::vector<LevelFileContent>& files) {
    std::set<std::string> words;
    for (const auto& file : files) {
        for (const auto& w : wordsOf(file)) words.insert(w);
    }
    return {words.begin(), words.end()};
}

std::map<std::string, std::vector<MeaningsFile::Gloss>> MeaningsFile::parseGlosses(const std::string& text) {
    std::map<std::string, std::vector<Gloss>> out;
    for (const EntryLine& entry : entryLines(text)) {
        const std::string& line = entry.text;
        auto fail = [&](const std::string& why) { failAt("glosses", entry, why); };
        const auto space = line.find(' ');
        if (space == std::string::npos || space == 0) fail("expected: word pos definition");
        const std::string word = line.substr(0, space);
        for (char ch : word) {
            if (ch < 'a' || ch > 'z') fail("the word is lower-case a to z");
        }
        if (line.size() < space + 4 || line[space + 2] != ' ') fail("expected: word pos definition");
        const char pos = line[space + 1];
        if (std::string("nvarpecdi").find(pos) == std::string::npos) {
            fail("the part of speech is one of n v a r i p e c d");
        }
        const std::string definition = line.substr(space + 3);
        if (definition.empty() || definition.front() == ' ' || definition.back() == ' ' ||
            definition.find('\t') != std::string::npos) {
            fail("the definition is text without tabs or spaces at its ends");
        }
        if (definition.size() > kMaxDefinition) fail("the definition is longer than the card's line");
        auto& senses = out[asciiUpper(word)];
        if (senses.size() >= 2) fail("at most two senses a word");
        senses.push_back(Gloss{pos, definition});
    }
    return out;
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

std::string MeaningsFile::write(const std::vector<std::string>& words, const WordNet& wordNet,
                                const std::map<std::string, std::vector<Gloss>>& glosses) {
    std::string out =
        "# Meanings of the level file's words, from WordNet 3.0 (Princeton University; its\n"
        "# licence is WORDNET-LICENSE beside this file) and the designer's own glosses\n"
        "# (tools/meaninggen/glosses.txt). Made by tools/meaninggen: do not edit.\n"
        "# WORD, base form (empty: the word itself), then per sense: part of speech, definition.\n";
    for (const auto& word : words) {
        if (const auto own = glosses.find(word); own != glosses.end()) {
            out += word + "\t";
            for (const auto& g : own->second) out += std::string("\t") + g.pos + "\t" + g.definition;
            out += '\n';
            continue;
        }
        const auto senses = wordNet.senses(word, 2);
        if (senses.empty()) continue;
        const std::string lowerWord = asciiLower(word);
        // A gloss of the base word serves its inflections too (CAKE: CAKES).
        if (const auto base = glosses.find(asciiUpper(senses.front().base));
            senses.front().base != lowerWord && base != glosses.end()) {
            out += word + "\t" + senses.front().base;
            for (const auto& g : base->second) out += std::string("\t") + g.pos + "\t" + g.definition;
            out += '\n';
            continue;
        }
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
