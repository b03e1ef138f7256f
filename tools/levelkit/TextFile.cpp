/*
 * Reads a file whole in binary mode, so line ends arrive unchanged.
 */
#include "tools/levelkit/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelkit {

std::string readTextFile(const std::filesystem::path& path, std::string_view kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string what = kind.empty() ? std::string() : std::string(kind) + " ";
        throw std::runtime_error("cannot open " + what + path.string());
    }
    std::ostringstream text;
    // An empty file sets the fail bit of `text` here, yet str() still gives an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace levelkit
