#pragma once
#include <string>

namespace levelkit {

// Case changes of the English letters A to Z only; every other byte stays as it is, whatever
// the machine's locale, so word lists read the same everywhere.
inline std::string asciiLower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

inline std::string asciiUpper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

}  // namespace levelkit
