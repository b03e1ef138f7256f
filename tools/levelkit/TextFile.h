#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace levelkit {

// A whole input file's text. One that cannot be opened throws std::runtime_error
// "cannot open <kind> <path>" (without the kind when it is empty).
std::string readTextFile(const std::filesystem::path& path, std::string_view kind = {});

}  // namespace levelkit
