#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/WordNet.h"

namespace levelkit {

// The game's dictionary asset (assets/text/meanings.txt): for every answer and extra word of
// the level file that WordNet knows, one or two short senses. One line per word, sorted:
//   WORD <tab> base form, or empty when it is the word <tab> part of speech <tab> definition
//   [<tab> part of speech <tab> definition]
// "#" lines are comments. Parts of speech: n, v, a, r as WordNet's; the designer's glosses add
// i (exclamation), p (pronoun), e (preposition), c (conjunction) and d (determiner).
class MeaningsFile {
public:
    struct Gloss {
        char pos = 'n';
        std::string definition;
    };
    // The designer's glosses (tools/meaninggen/glosses.txt), in our own words: for a word
    // WordNet lacks (HEY) or where its first senses mislead (AID: "a resource"). One sense a
    // line, "word pos definition", at most two lines a word, "#" comments; anything else is
    // an error naming the line. They replace WordNet's senses of the word.
    static std::map<std::string, std::vector<Gloss>> parseGlosses(const std::string& text);

    static constexpr std::size_t kMaxDefinition = 110;  // characters; longer ones are cut

    // Every answer and extra word of the file, upper case, sorted, each once.
    static std::vector<std::string> wordsOf(const LevelFileContent& file);
    static std::vector<std::string> wordsOf(const std::vector<LevelFileContent>& files);
    // The asset's text: a word WordNet does not know gets no line.
    static std::string write(const std::vector<std::string>& words, const WordNet& wordNet,
                             const std::map<std::string, std::vector<Gloss>>& glosses = {});
    // Cut at the last clause or word that fits, marked with "...".
    static std::string shorten(const std::string& definition);
};

}  // namespace levelkit
