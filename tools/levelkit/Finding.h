#pragma once
#include <string>

namespace levelkit {

// One breach found in a level file: where, which rule, the offending text, and why.
struct Finding {
    std::string category;  // "Cat_3", or empty for the file as a whole
    std::string level;     // "LVL_12", or empty for a category-wide finding
    int line = 0;          // line of the element, 0 when unknown
    std::string rule;      // short rule name, e.g. "spelling"
    std::string text;      // the offending text, exactly as in the file
    std::string message;

    std::string format() const;
};

}  // namespace levelkit
