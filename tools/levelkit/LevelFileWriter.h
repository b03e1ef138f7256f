#pragma once
#include <string>

#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// Writes the level file in the layout the game's reader expects: LoadData, Cat_N, DATA with
// the category attributes, LVL_M with the four level attributes. Same content, same bytes.
class LevelFileWriter {
public:
    static std::string write(const LevelFileContent& file);
};

}  // namespace levelkit
