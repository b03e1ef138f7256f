#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/TextFingerprint.h"

namespace {

// Lengths around the 16-byte words and the 64-byte steps, so that the tail and every lane
// are covered: a one-byte change anywhere, and a swap of two different words, change the
// digest; the same bytes give the same digest.
TEST(TextFingerprint, EveryByteAndItsPlaceCount) {
    for (std::size_t length : {0u, 1u, 7u, 8u, 15u, 16u, 63u, 64u, 65u, 127u, 128u, 200u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        const auto base = platform::TextFingerprint::of(text);
        EXPECT_EQ(base, platform::TextFingerprint::of(std::string(text))) << length;
        EXPECT_EQ(base.size, length);
        std::set<std::uint64_t> seen{base.digest};
        for (std::size_t i = 0; i < length; ++i)
            for (char to : {'A', '\0', '\xff'}) {
                std::string changed = text;
                changed.at(i) = to;
                EXPECT_TRUE(seen.insert(platform::TextFingerprint::of(changed).digest).second)
                    << "length " << length << ", byte " << i << " to " << int(to);
            }
        if (length >= 32) {
            std::string swapped = text.substr(16, 16) + text.substr(0, 16) + text.substr(32);
            EXPECT_NE(base.digest, platform::TextFingerprint::of(swapped).digest) << length;
        }
    }
    // A trailing zero byte is not the same as no byte: the length counts.
    EXPECT_NE(platform::TextFingerprint::of(std::string("ab")).digest,
              platform::TextFingerprint::of(std::string("ab\0", 3)).digest);
}

}  // namespace
