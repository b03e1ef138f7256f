#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A fault that makes a text not well-formed XML, with the 1-based line it is on.
struct XmlFault {
    int line = 0;
    std::string what;     // "duplicate attribute", ...
    std::string message;  // "line N: " + what
};

// Checks that a text is well-formed XML by the letter of the standard, which the lenient
// reader used for level files does not: an attribute given twice, a bare "&", two root
// elements, text after the root, "--" inside a comment, a control character. A document type
// declaration is refused as well: level files need none, and entities it declared would read
// one way here and another in the lenient reader. None when the text is well-formed.
std::optional<XmlFault> strictXmlFault(std::string_view text);

}  // namespace platform
