#include "content/LevelTextCheck.h"

#include <algorithm>
#include <utility>

namespace content {

LevelTextCheck::LevelTextCheck(std::vector<platform::TextFingerprint> known, Strict strict)
    : known_(std::move(known)), strict_(strict) {}

namespace {
#if defined(WW_SHIPPED_TEXTS_ONLY)
// A build that can be given no other file (the browser's) refuses any text it was not built
// with, rather than carrying the strict checker for texts it never meets.
std::optional<platform::XmlFault> notShipped(std::string_view) {
    const std::string what = "not a file this game was built with, which is all it reads";
    return platform::XmlFault{1, what, "line 1: " + what};
}
constexpr LevelTextCheck::Strict kShippedStrict = notShipped;
#else
constexpr LevelTextCheck::Strict kShippedStrict = platform::strictXmlFault;
#endif
}  // namespace

const LevelTextCheck& LevelTextCheck::shipped() {
    static const LevelTextCheck check(shippedWellFormedTexts(), kShippedStrict);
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
