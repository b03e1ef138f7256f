#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// A text's length and a fast 64-bit digest of its bytes: enough to know a text again that
// was judged before (by the build, say) without judging it anew. Good against accidental
// changes, not against someone crafting a collision; whoever can change the assets can
// change the program as well. The digest reads 64 bytes a step in four independent lanes,
// so that it costs a small part of one parse of the text.
struct TextFingerprint {
    std::size_t size = 0;
    std::uint64_t digest = 0;

    static TextFingerprint of(std::string_view text);
    bool operator==(const TextFingerprint&) const = default;
};

}  // namespace platform
