#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/StrictXml.h"
#include "platform/TextFingerprint.h"

namespace content {

// The strict well-formedness check of a level text, which remembers the texts already found
// well-formed: the build checks the shipped level file (tools/textcheck) and compiles in its
// fingerprint, so that the game's start does not check it again. Any other text, a level file
// changed by a single byte included, gets the full strict check.
class LevelTextCheck {
public:
    using Strict = std::optional<platform::XmlFault> (*)(std::string_view);

    LevelTextCheck(std::vector<platform::TextFingerprint> known, Strict strict);

    // The build's well-formed texts and the strict check of platform/StrictXml.
    static const LevelTextCheck& shipped();

    // None when the text is well-formed.
    std::optional<platform::XmlFault> fault(std::string_view text) const;

private:
    std::vector<platform::TextFingerprint> known_;
    Strict strict_;
};

// The fingerprints of the texts the build found well-formed; written by tools/textcheck.
std::vector<platform::TextFingerprint> shippedWellFormedTexts();

}  // namespace content
