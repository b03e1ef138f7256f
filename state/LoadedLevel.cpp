#include "state/LoadedLevel.h"

namespace state {

std::vector<std::string> LoadedLevel::wheelLetters{"C", "A", "T"};
std::vector<std::string> LoadedLevel::gridMatrix;
std::vector<std::string> LoadedLevel::ansPos;
std::vector<std::string> LoadedLevel::extraWords;

void LoadedLevel::reset() {
    wheelLetters = {"C", "A", "T"};
    gridMatrix.clear();
    ansPos.clear();
    extraWords.clear();
}

}  // namespace state
