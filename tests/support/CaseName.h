#pragma once
#include <cctype>
#include <string>

namespace testing_support {

// A parameterised test's name from its case's description: the letters and digits, in order.
inline std::string caseName(const char* what) {
    std::string name;
    for (const char* p = what; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
    return name;
}

}  // namespace testing_support
