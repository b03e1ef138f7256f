// The synthesised effects: present, audible, within range, and soft at both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace {

// Each check names the effect, so one run shows which sound is out of range. The assertions end
// the test at once, while the expectations let the other effects still be measured.
TEST(Soundgen, EveryEffectIsShortAudibleAndStartsAndEndsInSilence) {
    // Without a fixed count an empty list would pass the loop unseen. A new effect means raising
    // this number.
    ASSERT_EQ(soundgen::effectNames().size(), 6u);
    for (const std::string& name : soundgen::effectNames()) {
        const std::vector<float> s = soundgen::makeEffect(name).samples();
        // Has to stop the test, since front() and back() below are undefined on an empty vector.
        ASSERT_GT(s.size(), 1000u) << name;
        // At kRate samples a second this is one and a half seconds.
        EXPECT_LT(s.size(), static_cast<std::size_t>(soundgen::Synth::kRate * 1.5)) << name;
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
    EXPECT_THROW(soundgen::makeEffect("music"), std::invalid_argument);
}

// Reads the files already in WW_SOUND_DIR and makes none itself, so the sounds must have been
// generated there first.
TEST(Soundgen, BuildWritesSixMonoSixteenBitWavs) {
    for (const std::string& name : soundgen::effectNames()) {
        const std::filesystem::path file = std::filesystem::path(WW_SOUND_DIR) / (name + ".wav");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fixed offsets below and the subtraction of 44 need more than a whole header.
        ASSERT_GT(b.size(), 44u);
        // WAV numbers are little-endian: bytes 0x10 0x00 give 16 + (0 << 8) = 16.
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
