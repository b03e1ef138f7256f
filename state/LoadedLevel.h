#pragma once
#include <string>
#include <vector>

namespace state {

// The lists of the level last loaded: the reader fills them on whichever screen loads the
// level, and the puzzle screen reads them when it starts.
struct LoadedLevel {
    static std::vector<std::string> wheelLetters;  // wheel letters; "C", "A", "T" at start
    static std::vector<std::string> gridMatrix;       // grid tokens
    static std::vector<std::string> ansPos;           // "WORD#cell,cell,..." entries
    static std::vector<std::string> extraWords;       // extra words not yet collected

    static void reset();
};

}  // namespace state
