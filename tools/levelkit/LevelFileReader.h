#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/RawLevelFile.h"

namespace levelkit {

// Reads a level file. Errors are results, not exceptions: a missing file or broken XML
// comes back with ok false and a description.
class LevelFileReader {
public:
    struct Result {
        bool ok = false;
        std::string error;
        RawLevelFile file;
    };

    static Result readFile(const std::filesystem::path& path);
    static Result readText(const std::string& text);

    // Strict decimal: digits only, no sign, fits in 32 bits.
    static std::optional<int> parseDecimal(const std::string& text);
    // Digits only, up to 19 of them (any such value fits in 64 bits).
    static std::optional<std::uint64_t> parseSeed(const std::string& text);
    // "Cat_" / "LVL_" followed by a decimal without leading zeros.
    static std::optional<int> numberAfter(const std::string& name, const std::string& prefix);

    // The structured content of a raw file, for tools that trust it (stats, tests).
    // Throws std::runtime_error when the file does not follow the format.
    static LevelFileContent toContent(const RawLevelFile& raw);
};

}  // namespace levelkit
