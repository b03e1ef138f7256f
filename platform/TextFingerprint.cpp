#include "platform/TextFingerprint.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

// Each key holds a 0xFF byte, which no UTF-8 text does, so that a word of text never
// cancels its key to a zero factor (which would wipe its lane).
constexpr std::array<std::uint64_t, 8> kKeys = {
    0xa0761d6478bd64ffull, 0xe7037ed1a0b428dbull, 0x8ebc6af09c88c6ffull, 0x589965cc75374cc3ull,
    0x1d8e4e27c47d12ffull, 0xff7f3b1e6a9c5d21ull, 0x2f9be81c3ad4e6ffull, 0xd6e8feb86659fd93ull};

std::uint64_t word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The 128-bit product folded to 64 bits: every input bit reaches most output bits.
__extension__ typedef unsigned __int128 Wide;

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

TextFingerprint TextFingerprint::of(std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    // Each lane is a chain, so a block's place in the text counts, not only its bytes.
    std::array<std::uint64_t, 4> lane = {kKeys[0], kKeys[2], kKeys[4], kKeys[6]};
    for (; left >= 64; p += 64, left -= 64)
        for (std::size_t i = 0; i < lane.size(); ++i)
            lane[i] = mix(word(p + 16 * i) ^ lane[i], word(p + 16 * i + 8) ^ kKeys[2 * i + 1]);
    // The last bytes, less than a step, padded with zeros; the length is mixed in below.
    std::array<char, 64> tail{};
    if (left > 0) std::memcpy(tail.data(), p, left);
    for (std::size_t i = 0; i < lane.size(); ++i)
        lane[i] = mix(word(tail.data() + 16 * i) ^ lane[i], word(tail.data() + 16 * i + 8) ^ kKeys[2 * i + 1]);
    std::uint64_t h = mix(lane[0] ^ kKeys[1], lane[1] ^ kKeys[3]) ^ mix(lane[2] ^ kKeys[5], lane[3] ^ kKeys[7]);
    h = mix(h ^ static_cast<std::uint64_t>(text.size()), kKeys[0]);
    return TextFingerprint{text.size(), mix(h ^ kKeys[1], kKeys[2])};
}

}  // namespace platform
