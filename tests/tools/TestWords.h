#pragma once
// A small word list for generator and layout tests that must not depend on the machine's
// SCOWL lists: a few letter sets with their sub-words, at several grades.
#include <string>
#include <utility>
#include <vector>

#include "tools/levelkit/WordList.h"

namespace tools_test {

inline levelkit::WordList testWords() {
    const std::vector<std::pair<std::string, int>> words = {
        // CAT / ACT
        {"cat", 10}, {"act", 10}, {"tac", 70},
        // DOG / GOD
        {"dog", 10}, {"god", 20},
        // RAT / ART / TAR
        {"rat", 10}, {"art", 10}, {"tar", 20},
        // STAR
        {"star", 10}, {"rats", 10}, {"arts", 10}, {"tsar", 35}, {"sat", 10}, {"tars", 35},
        // PLANE
        {"plane", 10}, {"panel", 10}, {"plan", 10}, {"pane", 20}, {"lane", 10}, {"lean", 10},
        {"leap", 20}, {"peal", 35}, {"pale", 20}, {"nap", 20}, {"pan", 10}, {"pen", 10},
        {"pea", 20}, {"ape", 20}, {"lap", 20}, {"pal", 20}, {"ale", 35}, {"nape", 40},
        {"plea", 35}, {"penal", 35}, {"ant", 20},
        // STREAM / MASTER
        {"master", 10}, {"stream", 10}, {"tamers", 40}, {"mast", 20}, {"mates", 20},
        {"meat", 10}, {"team", 10}, {"tame", 20}, {"mare", 20}, {"ream", 35}, {"stem", 20},
        {"term", 10}, {"tram", 20}, {"mart", 35}, {"rate", 10}, {"tear", 10}, {"sear", 35},
        {"ears", 10}, {"arms", 10}, {"rams", 20}, {"ate", 10}, {"eat", 10}, {"tea", 10},
        {"arm", 10}, {"ram", 20}, {"set", 10}, {"sea", 10}, {"mat", 10}, {"met", 10},
        {"steam", 10}, {"meats", 20}, {"teams", 10}, {"rates", 10}, {"tears", 10},
        {"stare", 10}, {"mares", 35}, {"smart", 10}, {"trams", 35}, {"east", 10},
        {"seat", 10}, {"eats", 10}, {"same", 10}, {"seam", 20}, {"mesa", 40},
        // GARDEN / DANGER
        {"garden", 10}, {"danger", 10}, {"ranged", 35}, {"gander", 40}, {"grand", 10},
        {"range", 10}, {"anger", 10}, {"dear", 10}, {"read", 10}, {"dare", 10}, {"near", 10},
        {"earn", 10}, {"rage", 20}, {"gear", 10}, {"grade", 10}, {"raged", 35}, {"dean", 20},
        {"and", 10}, {"end", 10}, {"red", 10}, {"den", 20}, {"age", 10}, {"ear", 10},
        {"era", 20}, {"are", 10}, {"nag", 35}, {"rag", 35}, {"dam", 20}, {"ran", 10},
        {"rang", 20}, {"darn", 35}, {"nerd", 40}, {"drag", 20}, {"grad", 40},
        // a word nothing else shares a letter with
        {"buzz", 35}, {"fizz", 35}, {"fuzz", 35},
    };
    return levelkit::WordList::fromWords(words);
}

}  // namespace tools_test
