#pragma once
#include <cctype>
#include <string>

namespace testing_support {

// A parameterised test's name from its case's description: its letters and digits in order,
// each word's first letter a capital ("a missing key" -> "AMissingKey").
inline std::string caseName(const char* what) {
    std::string name;
    bool wordStart = true;
    for (const char* p = what; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

}  // namespace testing_support
