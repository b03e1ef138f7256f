#pragma once
#include <string>
#include <vector>

#include "tools/levelkit/LevelModel.h"

namespace levelkit {

// The four attribute values of a level element, and the game's way of splitting them.
class LevelCodec {
public:
    // Splits at every separator character; empty pieces stay, nothing is trimmed
    // (this is how the game reads the file, so the checker must see the same pieces).
    static std::vector<std::string> split(const std::string& text, char separator);
    static std::string join(const std::vector<std::string>& parts, char separator);

    static std::string wheelValue(const LevelContent& level);   // "A,B,C"
    static std::string gridValue(const LevelContent& level);    // "~ A ~ ..."
    static std::string answersValue(const LevelContent& level); // "WORD#r0c0,r0c1$..."
    static std::string extraValue(const LevelContent& level);   // "A,B" or ""

    // Decodes the four values; pieces are kept as the game would see them.
    static LevelContent decode(const std::string& wheel, const std::string& grid,
                               const std::string& answers, const std::string& extra);
};

}  // namespace levelkit
