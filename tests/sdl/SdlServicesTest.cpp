// The SDL audio output with and without a sound device, and the app services' URL opening.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "sdl/SdlAppServices.h"
#include "sdl/SdlAudioOutput.h"
#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ScopedEnv;

const std::string kClick = std::string(WW_SOUND_DIR) + "/click_v1.wav";

TEST(SdlAudio, WithoutADeviceItIsSilentAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::CapturingLog log;
    {
        sdl::SdlAudioOutput audio(log);
        EXPECT_FALSE(audio.open());
        // Stopping comes before anything was played, so it must also cope with having no device
        // and no clip.
        audio.stop();
        audio.playOnce("click_v1", kClick);
        audio.playOnce("click_v1", kClick);
    }
    // The count is taken after the output is destroyed, so it covers open(), stop(), both plays
    // and the destructor.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("no sound device"), std::string::npos) << log.lines().front();
}

TEST(SdlAudio, PlaysOnOneChannelThatStopCuts) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    platform::CapturingLog log;
    sdl::SdlAudioOutput audio(log);
    ASSERT_TRUE(audio.open()) << (log.lines().empty() ? "" : log.lines().front());
    audio.playOnce("correct2", std::string(WW_SOUND_DIR) + "/correct2.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.playOnce("click_v1", kClick);  // the same channel: still one effect at a time
    // Counts over all channels: 2 would mean the click was mixed over the first clip instead of
    // replacing it.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stop();
    // Read straight after stop(), so the clip has to be cut, not faded.
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.playOnce("silence", "");  // a clip without a file plays nothing
    audio.playOnce("gone", "/nonexistent/gone.wav");
    audio.playOnce("gone", "/nonexistent/gone.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The empty path logs nothing and the missing file logs once for its two plays.
    EXPECT_EQ(log.lines().size(), 1u) << "a file that cannot be read is said once";
}

TEST(SdlAppServicesTest, OpenUrlHandsTheAddressToTheDesktop) {
    const fs::path dir = fs::temp_directory_path() / ("ww_url_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path seen = dir / "seen.txt";
    {
        std::ofstream fake(dir / "xdg-open");
        fake << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << "'\n";
    }
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // The directory goes first so that the lookup finds this xdg-open before a real one. The old
    // PATH is kept behind it, and an unset one becomes "", as a std::string cannot be built from
    // null.
    ScopedEnv path("PATH", dir.string() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
    platform::CapturingLog log;
    sdl::SdlAppServices services(log, platform::PlatformId::Android);
    EXPECT_EQ(services.platform(), platform::PlatformId::Android);
    services.openUrl("https://example.org/wordwheel?id=1");
    std::string got;
    // The script runs as its own process, so the file may appear late: up to 200 tries 10 ms
    // apart, about two seconds. Until it can be read, getline leaves the string empty and the loop
    // goes on.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(seen);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "https://example.org/wordwheel?id=1");
    // Opening an address must not ask to quit; quit() then only raises the request, and the
    // process runs on to the cleanup below.
    EXPECT_FALSE(services.quitRequested());
    services.quit();
    EXPECT_TRUE(services.quitRequested());
    fs::remove_all(dir);
}

}  // namespace
