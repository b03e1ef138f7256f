#pragma once
#include <string>
#include <vector>

#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/WordNet.h"

namespace levelkit {

// The game's dictionary asset (assets/text/meanings.txt): for every answer and extra word of
// the level file that WordNet knows, one or two short senses. One line per word, sorted:
//   WORD <tab> base form, or empty when it is the word <tab> part of speech <tab> definition
//   [<tab> part of speech <tab> definition]
// "#" lines are comments. Parts of speech: n, v, a, r.
class MeaningsFile {
public:
    static constexpr std::size_t kMaxDefinition = 110;  // characters; longer ones are cut

    // Every answer and extra word of the file, upper case, sorted, each once.
    static std::vector<std::string> wordsOf(const LevelFileContent& file);
    // The asset's text: a word WordNet does not know gets no line.
    static std::string write(const std::vector<std::string>& words, const WordNet& wordNet);
    // Cut at the last clause or word that fits, marked with "...".
    static std::string shorten(const std::string& definition);
};

}  // namespace levelkit
