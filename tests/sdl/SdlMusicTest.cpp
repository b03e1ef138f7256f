// The SDL audio output's music: looping, fades, pause, its level at the output, and silence
// without a sound device.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "sdl/SdlAudioOutput.h"
#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// WW_SOUND_DIR comes from the build as a string literal; wrapping it in std::string lets + join
// the file name.
const std::string kMusic = std::string(WW_SOUND_DIR) + "/music.wav";

using testing_support::ScopedEnv;

// Fades run in real time on the mixer's own thread, so a test has to sleep through them; nothing
// here can step the audio by hand.
void waitMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(SdlMusic, WithoutADeviceEveryCallIsSilentAndOnlyTheDeviceIsLogged) {
    // Must be set before open(), because SDL reads the driver's name when audio starts; a name it
    // does not know makes the opening fail.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::CapturingLog log;
    {
        sdl::SdlAudioOutput audio(log);
        EXPECT_FALSE(audio.open());
        audio.playMusicLoop("music", kMusic);
        audio.pauseMusic();
        audio.resumeMusic();
        audio.stopMusic();
        audio.playMusicLoop("music", kMusic);
    }
    // One line covers open() and the five music calls after it. The assertion stops the test on an
    // empty log, since front() below needs a line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("no sound device"), std::string::npos) << log.lines().front();
}

TEST(SdlMusic, LoopsOnceStartedFadesOutOnStopAndStartsAgainAtOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    platform::CapturingLog log;
    sdl::SdlAudioOutput audio(log);
    ASSERT_TRUE(audio.open()) << (log.lines().empty() ? "" : log.lines().front());
    // An argument of -1 asks for the volume without changing it: half of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "under the effects";

    audio.playMusicLoop("music", kMusic);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    // Music does not use a mixing channel, so a count of 0 over all channels shows the track was
    // not played as an effect.
    EXPECT_EQ(Mix_Playing(-1), 0) << "the effects channel is free";
    EXPECT_EQ(audio.musicStarts(), 1);
    waitMs(200);
    audio.playMusicLoop("music", kMusic);  // already on: goes on, not from the start
    // Mix_PlayingMusic() is 1 whether the track went on or began anew; only the start counter
    // tells the two apart.
    EXPECT_EQ(audio.musicStarts(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    audio.stopMusic();
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    audio.stopMusic();  // twice: no harm
    // Switched on again in the middle of the fade-out: a new fade-in starts at once.
    audio.playMusicLoop("music", kMusic);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    // Two starts: the first one and the one that broke into the fade-out. The call made while the
    // track was playing added none.
    EXPECT_EQ(audio.musicStarts(), 2);

    audio.stopMusic();
    // Has to outlast the fade-out, during which Mix_PlayingMusic() still answers 1.
    waitMs(700);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "faded out";
    audio.playMusicLoop("silence", "");  // a track without a file plays nothing
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.playMusicLoop("gone", "/nonexistent/gone.wav");
    audio.playMusicLoop("gone", "/nonexistent/gone.wav");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(log.lines().size(), 1u) << "a file that cannot be read is said once";
}

TEST(SdlMusic, PauseHoldsTheTrackAndEverythingAsked) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    platform::CapturingLog log;
    sdl::SdlAudioOutput audio(log);
    ASSERT_TRUE(audio.open());
    audio.playMusicLoop("music", kMusic);
    audio.pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // Away: switching off ends the held track at once; switching on starts it held.
    audio.pauseMusic();
    audio.stopMusic();
    // Checked with no wait: a track that was merely fading out would still count as playing here.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.playMusicLoop("music", kMusic);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // A paused track also counts as playing, so both answers are needed to show that it is loaded
    // and held.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SdlMusic, ReachesTheOutputQuietly) {
    // The process id keeps test runs at the same time from writing to one file.
    const fs::path raw = fs::temp_directory_path() / ("ww_music_" + std::to_string(getpid()) + ".raw");
    {
        // SDL's disk driver writes the mixed output to the file named by SDL_DISKAUDIOFILE, so the
        // test can measure what a device would have been given. Both variables must be set before
        // open().
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
        platform::CapturingLog log;
        sdl::SdlAudioOutput audio(log);
        ASSERT_TRUE(audio.open()) << (log.lines().empty() ? "" : log.lines().front());
        audio.playMusicLoop("music", kMusic);
        waitMs(1500);  // past the fade-in
    }
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(raw);
    // A stereo frame of 16-bit samples takes 4 bytes, so a second at 44100 Hz is 176400 bytes.
    ASSERT_GT(bytes.size(), 44100u * 4) << "a second of stereo output at least";
    int peak = 0;
    std::size_t heard = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Joins two bytes, low one first. Going through unsigned char stops a byte of 0x80 or more
        // from spreading its sign over the high byte: 0x2C, 0x01 gives 300 and 0xFF, 0xFF gives
        // -1.
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Adds 1 for a sample louder than 300, so silence and very faint sound do not count as
        // music.
        heard += std::abs(static_cast<int>(v)) > 300;
    }
    EXPECT_GT(heard, 44100u / 2) << "the music plays";
    // The limit is 8191, a quarter of the 16-bit range.
    EXPECT_LT(peak, 32767 / 4) << "well under full scale, where the effects go";
}

}  // namespace
