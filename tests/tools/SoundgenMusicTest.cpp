// The synthesised music loop: its file, its level beside the effects, and its seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/soundgen/LoopTrack.h"
#include "tools/soundgen/Synth.h"

namespace {

// A sound file as the tests need it: the header values and the samples split by channel. The zero
// defaults and empty samples are what readWav gives back for a file it cannot use, so tests check
// the channel count before they index.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<double>> samples;  // per channel, -1..1
};

// Reads a canonical 16-bit PCM WAV as the generator writes it.
Wav readWav(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(WW_SOUND_DIR) / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    // Bytes are kept unsigned so that values above 127 do not turn negative when they are joined
    // into larger numbers.
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    // The fixed header is 44 bytes long. A shorter file, or one that did not open, returns here
    // before the header is read.
    if (b.size() < 44) return w;
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
    auto u16 = [&](std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    EXPECT_EQ(u16(20), 1) << "PCM";
    // Everything after the header has to be sample data, so a file with further chunks behind it
    // would fail here.
    EXPECT_EQ(u32(40), b.size() - 44) << "data size matches the file";
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    // Two bytes per sample for each channel, so a stereo block is 4 bytes.
    EXPECT_EQ(u16(32), 2 * w.channels) << "block size";
    EXPECT_EQ(u32(28), static_cast<std::uint32_t>(w.rate * 2 * w.channels)) << "bytes a second";
    // Leaves the samples empty for a format the loop cannot decode, and keeps the modulo below
    // from dividing by zero.
    if (w.channels < 1 || w.bits != 16) return w;
    w.samples.resize(static_cast<std::size_t>(w.channels));
    const std::size_t channels = w.samples.size();
    // Samples of the channels alternate in the file, so in stereo the even ones go left and the
    // odd ones right. The condition needs two bytes, so an odd byte at the end is ignored.
    for (std::size_t at = 44, i = 0; at + 1 < b.size(); at += 2, ++i) {
        // The cast restores the sign: 65535 becomes -1. Dividing by 32768 then maps the range to
        // -1 up to just below 1.
        const auto v = static_cast<std::int16_t>(u16(at));
        w.samples.at(i % channels).push_back(v / 32768.0);
    }
    return w;
}

// The music, read once for all tests.
const Wav& music() {
    // Filled on the first call, so a fault in the header is reported by whichever test asks for
    // the music first.
    static const Wav kMusic = readWav("music");
    return kMusic;
}

double rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    // No samples count as silence, which avoids dividing by zero.
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The seam of a loop, seen as one more step between neighbours: its jump and its bend
// (second difference) against those inside the track.
struct Seam {
    double jump, bend, largestJump, typicalBend;
};
// Needs at least three samples, since with fewer there is no inner step to compare the seam with.
Seam seamOf(const std::vector<double>& s) {
    const std::size_t n = s.size();
    std::vector<double> jumps;
    std::vector<double> bends;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        jumps.push_back(std::fabs(s[i] - s[i - 1]));
        // Zero on a straight line and large at a kink: 0.1, 0.2, 0.3 gives 0, while 0.1, 0.2, 0.1
        // gives 0.2.
        bends.push_back(std::fabs(s[i + 1] - 2 * s[i] + s[i - 1]));
    }
    std::sort(bends.begin(), bends.end());
    // The first sample is treated as the one that follows the last. The seam's bend is held
    // against the 99th percentile, not the maximum, so a few sharp spots inside the track do not
    // loosen the limit. With 1000 bends that is index 990.
    return {std::fabs(s.front() - s.back()), std::fabs(s.front() - 2 * s[n - 1] + s[n - 2]),
            *std::max_element(jumps.begin(), jumps.end()), bends.at(bends.size() * 99 / 100)};
}

TEST(MusicTrack, BuildWritesAStereoSixteenBitLoopOfHalfAMinute) {
    // The leading colons are needed because the local variable hides the function of the same
    // name.
    const Wav& music = ::music();
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.rate, soundgen::Synth::kRate);
    ASSERT_EQ(music.bits, 16);
    ASSERT_EQ(music.samples.size(), 2u);
    const double seconds = static_cast<double>(music.samples[0].size()) / music.rate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    EXPECT_EQ(music.samples[0].size(), music.samples[1].size());
}

TEST(MusicTrack, IsQuieterThanEveryEffectAndNeverClips) {
    const Wav& music = ::music();
    ASSERT_EQ(music.samples.size(), 2u);
    double peak = 0;
    for (const auto& channel : music.samples)
        for (double v : channel) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.4) << "headroom for the effects on top";
    EXPECT_GT(peak, 0.1) << "audible";
    // The louder channel stands for the music, so a quiet side cannot hide a loud one. These are
    // average levels over the whole sound, while the limits above are on peaks.
    const double level = std::max(rms(music.samples[0]), rms(music.samples[1]));
    for (const std::string& effect : soundgen::effectNames()) {
        const Wav e = readWav(effect);
        // The effects must have a single channel, and the assertion keeps the index below valid.
        ASSERT_EQ(e.samples.size(), 1u) << effect;
        EXPECT_LT(level, rms(e.samples[0])) << effect << " is louder than the music";
    }
}

TEST(MusicTrack, PlaysWithoutAGapAndComesRoundWithoutASeam) {
    const Wav& music = ::music();
    ASSERT_EQ(music.samples.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c == 0 ? "left" : "right");
        const std::vector<double>& s = music.samples[c];
        const Seam seam = seamOf(s);
        EXPECT_LE(seam.jump, seam.largestJump);
        EXPECT_LE(seam.bend, seam.typicalBend) << "the wave goes on smoothly from the last sample to the first";
        // Every half second, the loop's turn included, carries sound: the pads never stop.
        const std::size_t window = static_cast<std::size_t>(music.rate / 2);
        for (std::size_t at = 0; at < s.size(); at += window) {
            std::vector<double> part;
            // Windows start a quarter second before the end and wrap round, so the first one
            // straddles the seam. At a rate of 1000 with 30000 samples it takes 29750 to 29999 and
            // then 0 to 249.
            for (std::size_t i = 0; i < window; ++i) part.push_back(s[(s.size() - window / 2 + at + i) % s.size()]);
            EXPECT_GT(rms(part), 0.01) << "near " << static_cast<double>(at) / music.rate << " s";
        }
    }
    // Real stereo: the pads' detuned voices and the echoes sit to the sides.
    std::size_t differ = 0;
    // Each comparison adds one or zero, so this counts the samples where the sides differ by more
    // than 0.01. More than a tenth must, which two identical channels would fail.
    for (std::size_t i = 0; i < music.samples[0].size(); ++i)
        differ += std::fabs(music.samples[0][i] - music.samples[1][i]) > 0.01;
    EXPECT_GT(differ, music.samples[0].size() / 10);
}

TEST(LoopTrack, ANoteRingingPastTheEndSoundsOnAtTheStart) {
    soundgen::LoopTrack track(soundgen::Synth::kRate);  // one second
    // The note starts 0.9 s into a loop of one second, so most of its ring has to wrap round to
    // the start.
    track.pluck(0.9, 440.0, 0.5, 0.0, 0.3);
    track.reverb(0.3, 1.0);
    const std::vector<float>& left = track.left();
    double early = 0;
    // No note is placed near the start, so sound in the first 2000 samples can only have come
    // round from the end.
    for (std::size_t i = 0; i < 2000; ++i) early = std::max(early, std::fabs(static_cast<double>(left[i])));
    EXPECT_GT(early, 0.05) << "the note's tail is at the start";
    const Seam seam = seamOf(std::vector<double>(left.begin(), left.end()));
    EXPECT_LE(seam.jump, seam.largestJump);
    EXPECT_LE(seam.bend, seam.typicalBend);
    // A loop of no length is refused when it is built.
    EXPECT_THROW(soundgen::LoopTrack(0), std::invalid_argument);
}

}  // namespace
