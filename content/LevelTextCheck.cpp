#include "content/LevelTextCheck.h"

#include <algorithm>
#include <utility>

namespace content {

LevelTextCheck::LevelTextCheck(std::vector<platform::TextFingerprint> known, Strict strict)
    : known_(std::move(known)), strict_(strict) {}

const LevelTextCheck& LevelTextCheck::shipped() {
    static const LevelTextCheck check(shippedWellFormedTexts(), platform::strictXmlFault);
    return check;
}

std::optional<platform::XmlFault> LevelTextCheck::fault(std::string_view text) const {
    // The length first: the digest is only worth computing for a text of a known length.
    const bool sized = std::any_of(known_.begin(), known_.end(),
                                   [&](const platform::TextFingerprint& k) { return k.size == text.size(); });
    if (sized && std::find(known_.begin(), known_.end(), platform::TextFingerprint::of(text)) != known_.end())
        return std::nullopt;
    return strict_(text);
}

}  // namespace content
