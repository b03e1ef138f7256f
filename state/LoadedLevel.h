#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace state {

// The lists of the level last loaded: the reader fills them on whichever screen loads the
// level, and the puzzle screen reads them when it starts. Each world's own (World::session).
struct LoadedLevel {
    std::vector<std::string> wheelLetters{"C", "A", "T"};  // wheel letters; "C", "A", "T" at first
    std::vector<std::string> gridMatrix;  // grid tokens
    std::vector<std::string> ansPos;      // "WORD#cell,cell,..." entries
    std::vector<std::string> extraWords;  // extra words not yet collected

    static LoadedLevel& of(engine::World& world);
};

}  // namespace state
