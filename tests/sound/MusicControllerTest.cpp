// The background music through the real screen designs: when it starts, how it follows the
// "Music" switches, and that one track plays for the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/World.h"
#include "sound/MusicController.h"
#include "sound/SoundEffects.h"
#include "tests/support/EarlierToday.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;
using Setting = std::optional<std::string>;  // none: the key is missing

// Both events begin with "music", the prefix by which musicCalls tells them from the effects'
// events.
const char* const kPlay = "music music";
const char* const kStop = "music stop";

// The calls the music made, in order, without the effects'.
Strings musicCalls(const testing_support::HeadlessWorld& hw) {
    Strings out;
    for (const std::string& e : hw.audio.events)
        if (e.rfind("music", 0) == 0) out.push_back(e);
    return out;
}

// Loads a level with the reader, as the level selection does, so the puzzle screen can start.
void loadFirstLevel(testing_support::HeadlessWorld& hw) {
    engine::GameObject& reader = hw.world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    LevelFile::loadLevel(hw.world(), 1, 1);
}

// A returning player who has collected today's reward: the home screen opens on no panel.
void returningPlayer(testing_support::HeadlessWorld& hw) {
    // Must run before the home screen loads. "Music" is not set here, so a value a test stored
    // earlier still counts.
    testing_support::seenEarlierToday(hw);
    hw.store.setString("Sfx", "On");
}

// Kept sound objects of the world, and those on their way out.
int soundManagers(engine::World& world) {
    int n = 0;
    // Adds 1 for a SoundManager that stays and 0 for one already marked for destruction, so a copy
    // that removed itself drops out of the count even while it is still in the world.
    world.forEachObject([&](engine::GameObject& o) { n += o.name() == "SoundManager" && !o.destroying(); });
    return n;
}

// Googletest builds a new fixture for each test, so every test starts with its own world, store
// and list of audio events. The list is never cleared within a test, which is why the expected
// calls grow from step to step.
class Music : public ::testing::Test {
protected:
    void TearDown() override {
        // A log line containing ": " is taken for an error, so a test here also fails when its
        // calls are right but something was logged in that form.
        for (const std::string& line : hw.log.lines())
            EXPECT_EQ(line.find(": "), std::string::npos) << "logged error: " << line;
    }
    engine::World& world() { return hw.world(); }
    // As a button does: the screen changes at the end of the frame and starts in the next.
    void go(const std::string& screen) {
        world().loadScreen(screen);
        hw.step(2);
        // A failed ASSERT leaves go() only; the calling test carries on.
        ASSERT_EQ(world().currentScreen(), screen);
    }
    void openHome() {
        returningPlayer(hw);
        hw.load("HomeScreen");
        hw.stepSeconds(0.3f);
    }
    Strings calls() const { return musicCalls(hw); }

    testing_support::HeadlessWorld hw;
};

TEST(MusicStart, PlaysFromTheFirstFrameOfAnyScreenUnlessTheSettingIsOff) {
    const Setting settings[] = {std::nullopt, "On", "Off", "off", ""};
    for (const char* screen : {"HomeScreen", "levels", "MainGamePlay"}) {
        for (const Setting& music : settings) {
            SCOPED_TRACE(std::string(screen) + ", Music " + music.value_or("(missing)"));
            testing_support::HeadlessWorld hw;
            if (music) hw.store.setString("Music", *music);
            if (std::string(screen) == "MainGamePlay") loadFirstLevel(hw);
            hw.load(screen);  // one frame
            const bool off = music == "Off";
            EXPECT_EQ(musicCalls(hw), off ? Strings{} : Strings{kPlay});
            hw.stepSeconds(1.0f);
            EXPECT_EQ(musicCalls(hw), off ? Strings{} : Strings{kPlay}) << "nothing more while it plays";
            ASSERT_TRUE(hw.world().live<MusicController>());
            EXPECT_EQ(hw.world().live<MusicController>()->playing, !off);
        }
    }
}

TEST_F(Music, TheHomeSwitchStopsAndRestartsItInTheFrameOfTheClick) {
    openHome();
    ASSERT_EQ(calls(), Strings{kPlay});
    hw.tap("SettingsBtn");
    // Press and release are split here, where tap would do both, to show that the setting changes
    // on the release.
    hw.press("MusicSwitch");
    EXPECT_EQ(calls(), Strings{kPlay}) << "a press alone changes nothing";
    hw.release();  // the click: one frame
    EXPECT_EQ(hw.store.getString("Music"), "Off");
    EXPECT_EQ(calls(), (Strings{kPlay, kStop}));
    hw.stepSeconds(1.0f);
    EXPECT_EQ(calls(), (Strings{kPlay, kStop})) << "stays off";
    hw.tap("MusicSwitch");
    EXPECT_EQ(hw.store.getString("Music"), "On");
    EXPECT_EQ(calls(), (Strings{kPlay, kStop, kPlay}));
    hw.stepSeconds(1.0f);
    EXPECT_EQ(calls(), (Strings{kPlay, kStop, kPlay}));
}

TEST_F(Music, ThePuzzleSwitchTurnsItOnWhenTheHomeScreenLeftItOff) {
    // Stored before openHome because music starts in a screen's first frame; set later, a play
    // call would already be in the list.
    hw.store.setString("Music", "Off");
    openHome();
    loadFirstLevel(hw);
    go("MainGamePlay");
    EXPECT_EQ(calls(), Strings{});
    hw.tap("SettingsBtn");
    hw.tap("MusicSwitch");
    EXPECT_EQ(hw.store.getString("Music"), "On");
    EXPECT_EQ(calls(), Strings{kPlay});
    hw.tap("MusicSwitch");
    EXPECT_EQ(calls(), (Strings{kPlay, kStop}));
    go("levels");
    EXPECT_EQ(calls(), (Strings{kPlay, kStop})) << "off stays off on the next screen";
}

TEST_F(Music, AnyWriterOfTheSettingIsFollowedInTheNextFrame) {
    openHome();
    const struct {
        const char* value;
        // A call is expected only when the wanted state flips, not whenever the text changes. From
        // playing, "Off" stops, a second "Off" does nothing, "on" plays, "" still means playing,
        // "Off" stops and "On" plays: with the opening call, five in all.
        const char* call;  // null: nothing new
    } steps[] = {{"Off", kStop}, {"Off", nullptr}, {"on", kPlay}, {"", nullptr}, {"Off", kStop}, {"On", kPlay}};
    Strings expected{kPlay};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("Music '") + s.value + "'");
        // Written straight to the store with no switch involved, so the controller has to notice
        // the value by itself within the one step.
        hw.store.setString("Music", s.value);
        hw.step();
        if (s.call != nullptr) expected.push_back(s.call);
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(Music, OneTrackPlaysOnThroughEveryScreenLoad) {
    openHome();
    const SoundEffects* effects = world().live<SoundEffects>().tryGet();
    const MusicController* music = world().live<MusicController>().tryGet();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(&music->gameObject(), &effects->gameObject()) << "beside the effects player";
    EXPECT_TRUE(music->gameObject().keptAcrossLoads());

    for (const char* screen : {"levels", "MainGamePlay", "levels", "MainGamePlay", "levels", "HomeScreen"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "MainGamePlay") loadFirstLevel(hw);
        go(screen);
        EXPECT_EQ(world().live<MusicController>().tryGet(), music) << "the first controller is kept";
        EXPECT_EQ(soundManagers(world()), 1) << "the screen's copy removed itself";
        EXPECT_EQ(calls(), Strings{kPlay}) << "never restarted";
    }
}

TEST_F(Music, AControllerCopyStartsNoSecondTrack) {
    openHome();
    const MusicController* first = world().live<MusicController>().tryGet();
    engine::ObjectRef copy = world().createObject("AnotherMusic");
    copy->addComponent<MusicController>();
    EXPECT_TRUE(copy->destroying());
    hw.step();
    EXPECT_FALSE(copy) << "the copy's object is gone";
    EXPECT_EQ(world().live<MusicController>().tryGet(), first);

    // Each switch is one call, not one per controller.
    hw.store.setString("Music", "Off");
    hw.step();
    hw.store.setString("Music", "On");
    hw.step();
    EXPECT_EQ(calls(), (Strings{kPlay, kStop, kPlay}));
}

TEST_F(Music, ItStopsWithItsControllerAndAnotherCanTakeOver) {
    openHome();
    ASSERT_TRUE(world().live<MusicController>()->playing);
    world().destroy(world().live<MusicController>()->object());
    hw.step();
    EXPECT_EQ(calls(), (Strings{kPlay, kStop}));
    EXPECT_FALSE(world().live<MusicController>()) << "its playing flag went with it";
    hw.store.setString("Music", "Off");
    hw.step();
    hw.store.setString("Music", "On");
    hw.step();
    EXPECT_EQ(calls(), (Strings{kPlay, kStop})) << "no controller, no calls";

    // The next screen's sound object is then the kept one, and starts the music again.
    go("levels");
    EXPECT_EQ(calls(), (Strings{kPlay, kStop, kPlay}));
    EXPECT_EQ(soundManagers(world()), 1);
}

// The web build fetches the sounds after the first frame: the track told to play without a
// file is told once more when its file has come, and the effects find theirs too.
TEST_F(Music, ATrackWhoseFileComesLaterIsToldAgainOnce) {
    openHome();
    ASSERT_EQ(calls(), Strings{kPlay});
    ASSERT_TRUE(world().live<MusicController>()->musicClip->file.empty());
    hw.step(2);
    EXPECT_EQ(calls(), Strings{kPlay}) << "no file yet: nothing more";

    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("ww-late-sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"music.ogg", "click_v1.wav"}) std::ofstream(folder / name) << "RIFF";
    hw.resources().addSoundFolder(folder);
    hw.resources().findArrivedFiles();
    hw.step(3);
    EXPECT_EQ(calls(), (Strings{kPlay, kPlay}));
    EXPECT_EQ(world().live<MusicController>()->musicClip->file, folder / "music.ogg");
    EXPECT_EQ(hw.resources().sound("click_v1")->file, folder / "click_v1.wav") << "a clip asked for before";
    EXPECT_TRUE(hw.resources().sound("wrong")->file.empty()) << "a clip that never came stays silent";
    std::filesystem::remove_all(folder);
}

TEST(MusicSetting, OnlyExactlyOffIsSilence) {
    testing_support::HeadlessWorld hw;
    // Has to come before the loop, whose first setString creates the key.
    EXPECT_TRUE(MusicController::musicWanted(hw.store)) << "a missing key plays, as the switch shows";
    // The value is compared whole, with no trimming or change of case, so " Off" and "OFF" still
    // play. No screen or controller is needed, as musicWanted works from the store it is given.
    for (const char* value : {"On", "on", "OFF", "off", "", " Off"}) {
        hw.store.setString("Music", value);
        EXPECT_TRUE(MusicController::musicWanted(hw.store)) << value;
    }
    hw.store.setString("Music", "Off");
    EXPECT_FALSE(MusicController::musicWanted(hw.store));
}

}  // namespace
