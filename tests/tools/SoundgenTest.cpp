// The synthesised effects: present, audible, within range, and soft at both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace {

TEST(Soundgen, EveryEffectIsShortAudibleAndStartsAndEndsInSilence) {
    const std::vector<std::string> names = soundgen::effectNames();
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
    for (const std::string& name : names) {
        const std::vector<float> s = soundgen::makeEffect(name).samples();
        ASSERT_GT(s.size(), 1000u) << name;
        // The level's fanfare may take two seconds; every other effect is over within 1.5.
        const double longest = name == "level_complete" ? 2.0 : 1.5;
        EXPECT_LT(s.size(), static_cast<std::size_t>(soundgen::Synth::kRate * longest)) << name;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.8f) << name << " leaves headroom";
        // No click: the first and last samples are near zero, and no jump between samples
        // is larger than a quarter of full scale.
        EXPECT_LT(std::fabs(s.front()), 0.02f) << name;
        EXPECT_LT(std::fabs(s.back()), 0.002f) << name;
        float jump = 0;
        for (std::size_t i = 1; i < s.size(); ++i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        EXPECT_LT(jump, 0.25f) << name;
    }
    for (const char* unknown : {"music", "swipe0", "swipe8", "swipe", "swipe12"})
        EXPECT_THROW(soundgen::makeEffect(unknown), std::invalid_argument) << unknown;
}

// The pitch of a note from its zero crossings over its first 60 ms, where it rings loudest.
double pitchOf(const std::vector<float>& s) {
    const std::size_t end = std::min<std::size_t>(s.size(), soundgen::Synth::kRate * 6 / 100);
    int crossings = 0;
    for (std::size_t i = 1; i < end; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (static_cast<double>(end) / soundgen::Synth::kRate);
}

// Each letter of a swipe sounds a step higher than the one before; letters past the last
// note keep the last one.
TEST(Soundgen, SwipeNotesRiseWithTheLettersPosition) {
    double before = 0;
    for (int k = 1; k <= soundgen::kSwipeNotes; ++k) {
        const double pitch = pitchOf(soundgen::makeEffect(soundgen::swipeNoteName(k)).samples());
        EXPECT_GT(pitch, before * 1.05) << "note " << k << " at " << pitch << " Hz";
        before = pitch;
    }
    EXPECT_EQ(soundgen::swipeNoteName(0), "swipe1");
    EXPECT_EQ(soundgen::swipeNoteName(9), "swipe" + std::to_string(soundgen::kSwipeNotes));
}

TEST(Soundgen, BuildWritesEveryEffectAsAMonoSixteenBitWav) {
    for (const std::string& name : soundgen::effectNames()) {
        const std::filesystem::path file = std::filesystem::path(WW_SOUND_DIR) / (name + ".wav");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(b.size(), 44u);
        auto u16 = [&](std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); };
        auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), static_cast<std::uint32_t>(soundgen::Synth::kRate));
        EXPECT_EQ(u16(34), 16) << "bits";
        EXPECT_EQ(u32(40), b.size() - 44) << "data size matches the file";
    }
}

}  // namespace
