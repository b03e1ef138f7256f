#pragma once
#include <string>
#include <vector>

namespace common {

// Splits at every separator and keeps every piece, empty ones included, trimming nothing:
// "" gives one empty piece, "a," gives "a" and "".
std::vector<std::string> splitAt(const std::string& text, char separator);

}  // namespace common
