/*
 * Checks that state which outlives a screen belongs to its world and not to the process. The first
 * test reads a new world's starting values; the second runs two worlds in one process, changes one
 * heavily and the other slightly, and compares them. State is reached through the world each time,
 * by an of(world) accessor, a session object or the live component of a type. A value kept in a
 * static variable would leak from one world into the other and fail the comparisons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelFile.h"
#include "engine/AudioSource.h"
#include "home/HomeController.h"
#include "play/PuzzleController.h"
#include "play/PuzzleSession.h"
#include "progress/Coins.h"
#include "progress/ExperienceCounter.h"
#include "sound/MusicController.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DailyChoice.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

// A level file of one level, its letters those given.
std::string oneLevel(int cat, int lvl, const std::string& letters) {
    // For example, oneLevel(2, 3, "A,B") gives a Cat_2 element whose DATA holds TOTAL='30' and a
    // single LVL_3 with the letters A,B. The total of 30 differs from a new world's 20, so a test
    // can tell whether it was read from the file.
    const std::string c = std::to_string(cat);
    return "<LoadData><Cat_" + c + "><DATA TOTAL='30' CategoryName='Cat " + c + "' Category_Name='Cat " + c +
           "'><LVL_" + std::to_string(lvl) + " WORDSPLITARRAY='" + letters +
           "' GRIDWORDS='A B' ANSPOS='AB#g1,g2' EXTRA='BA'/></DATA></Cat_" + c + "></LoadData>";
}

LevelFile& addReader(engine::World& world, const std::string& text) {
    LevelFile& reader = world.createObject("Reader")->addComponent<LevelFile>();
    // The text is attached before the caller runs a frame, so the reader has it by the time it
    // starts.
    reader.xmlFile = std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", text});
    return reader;
}

// The kept sound object as a screen design holds it: an audio output, the effects, the music.
void addSound(engine::World& world) {
    engine::GameObject& o = *world.createObject("SoundManager");
    o.addComponent<engine::AudioSource>();
    o.addComponent<SoundEffects>();
    o.addComponent<MusicController>();
}

// Most numbers start at zero, but not all: the tallies begin in category 1 while the category
// choice begins at 0, and the level counts begin at 20 in total with 10 unlocked.
TEST(CrossScreenState, ANewWorldStartsFromTheFirstRunValues) {
    testing_support::HeadlessWorld hw;
    engine::World& w = hw.world();
    const state::DayTallies& tallies = state::DayTallies::of(w);
    EXPECT_EQ(tallies.categoryNumber, 1);
    EXPECT_EQ(tallies.levelsToday, 0);
    EXPECT_EQ(tallies.extraWordsToday, 0);
    EXPECT_EQ(tallies.progress, 0);
    EXPECT_EQ(tallies.intelligenceToday, 0);
    EXPECT_EQ(tallies.claimedStatus, (Strings{"false", "false", "false", "false", "false"}));
    EXPECT_EQ(tallies.levelsSinceAd, 0);
    EXPECT_EQ(state::CategoryChoice::of(w).categoryNumber, 0);
    EXPECT_EQ(state::LevelChoice::of(w).levelNumber, 0);
    EXPECT_EQ(state::CategoryLevels::of(w).totalNo, 20);
    EXPECT_EQ(state::CategoryLevels::of(w).unlockedLevel, 10);
    EXPECT_FALSE(state::DailyChoice::of(w).playing);
    EXPECT_TRUE(state::DailyChoice::of(w).day.empty());
    const state::LoadedLevel& loaded = state::LoadedLevel::of(w);
    // The wheel is the one part of a loaded level that is not empty before a level is loaded.
    EXPECT_EQ(loaded.wheelLetters, (Strings{"C", "A", "T"}));
    EXPECT_TRUE(loaded.gridMatrix.empty() && loaded.ansPos.empty() && loaded.extraWords.empty());
    EXPECT_TRUE(w.session<PuzzleSession>().answersLeft.empty());
    const LevelFile::LastRead& last = LevelFile::lastRead(w);
    EXPECT_TRUE(last.data.empty() && last.rawLetters.empty() && last.rawGrid.empty() &&
                last.rawAnswers.empty() && last.rawExtras.empty());
    // Looking up a component type that nothing has created yet gives an empty reference instead of
    // making one.
    EXPECT_FALSE(w.live<LevelFile>());
    EXPECT_FALSE(w.live<HomeController>());
    EXPECT_FALSE(PuzzleController::of(w));
    EXPECT_FALSE(w.live<ExperienceCounter>());
    EXPECT_FALSE(w.live<SoundEffects>());
    EXPECT_FALSE(w.live<MusicController>());
}

// Two worlds side by side, each set up differently: neither sees the other's level,
// category, day tallies, daily choice, reader, sound player, music or coin watcher.
TEST(CrossScreenState, TwoWorldsSideBySideShareNone) {
    testing_support::HeadlessWorld a, b;
    // The settings are stored before the sound objects are created and started, so each music
    // controller starts under its own world's choice.
    a.store.setString("Sfx", "On");
    a.store.setString("Music", "On");
    b.store.setString("Sfx", "Off");
    b.store.setString("Music", "Off");
    for (testing_support::HeadlessWorld* hw : {&a, &b}) addSound(hw->world());
    addReader(a.world(), oneLevel(2, 3, "A,B"));
    addReader(b.world(), oneLevel(1, 1, "X,Y,Z"));
    a.step();
    b.step();

    // Loading also records the level number: nothing else here sets LevelChoice, yet it reads 3
    // for this world and 1 for the other further down.
    LevelFile::loadLevel(a.world(), 2, 3);
    state::CategoryChoice::of(a.world()).categoryNumber = 2;
    // The file's total reaches CategoryLevels only through this assignment, which the other world
    // does not get.
    state::CategoryLevels::of(a.world()).totalNo = LevelFile::getTotalLevels(a.world(), 2);
    state::DayTallies& tallies = state::DayTallies::of(a.world());
    tallies.categoryNumber = 2;
    // Non-zero values in every counter, so that one shared with the other world would spoil the
    // sum of zero expected there.
    tallies.levelsToday = tallies.extraWordsToday = tallies.progress = tallies.intelligenceToday = 3;
    tallies.claimedStatus = {"true", "false"};
    tallies.levelsSinceAd = 2;
    state::DailyChoice::of(a.world()) = {true, "2027-01-04"};
    // Loaded after the first world's level on purpose: if the loaded level were shared, this call
    // would replace A,B with X,Y,Z and the first check below would fail.
    LevelFile::loadLevel(b.world(), 1, 1);

    EXPECT_EQ(state::LoadedLevel::of(a.world()).wheelLetters, (Strings{"A", "B"}));
    EXPECT_EQ(state::LoadedLevel::of(b.world()).wheelLetters, (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(LevelFile::lastRead(a.world()).rawLetters, Strings{"A,B"});
    EXPECT_EQ(LevelFile::lastRead(b.world()).rawLetters, Strings{"X,Y,Z"});
    EXPECT_NE(LevelFile::lastRead(a.world()).data, LevelFile::lastRead(b.world()).data);
    EXPECT_EQ(state::LevelChoice::of(a.world()).levelNumber, 3);
    EXPECT_EQ(state::LevelChoice::of(b.world()).levelNumber, 1);
    EXPECT_EQ(state::CategoryLevels::of(a.world()).totalNo, 30);
    // Still the starting value although this world's file also says 30, because loading a level
    // does not copy the total.
    EXPECT_EQ(state::CategoryLevels::of(b.world()).totalNo, 20);
    EXPECT_EQ(state::CategoryChoice::of(b.world()).categoryNumber, 0);
    const state::DayTallies& untouched = state::DayTallies::of(b.world());
    EXPECT_EQ(untouched.categoryNumber, 1);
    // One sum covers the five counters; had they been shared, it would be 3 + 3 + 3 + 3 + 2 = 14.
    EXPECT_EQ(untouched.levelsToday + untouched.extraWordsToday + untouched.progress +
                  untouched.intelligenceToday + untouched.levelsSinceAd,
              0);
    EXPECT_EQ(untouched.claimedStatus, state::DayTallies::fiveFalse());
    EXPECT_FALSE(state::DailyChoice::of(b.world()).playing);
    // A reader made in one world is not the other's.
    EXPECT_NE(a.world().live<LevelFile>().tryGet(), b.world().live<LevelFile>().tryGet());

    // Each world's first sound object is its kept one, not a copy of the other's; each plays
    // by its own settings.
    ASSERT_TRUE(a.world().live<SoundEffects>() && b.world().live<SoundEffects>());
    // Both worlds have a live player, so the second world's was not taken for a duplicate of the
    // first's and removed.
    EXPECT_NE(a.world().live<SoundEffects>().tryGet(), b.world().live<SoundEffects>().tryGet());
    EXPECT_TRUE(a.world().live<MusicController>()->playing);
    EXPECT_FALSE(b.world().live<MusicController>()->playing);
    // Drops whatever was recorded while the worlds started, so that the lists below hold only the
    // calls made for the click.
    a.audio.events.clear();
    b.audio.events.clear();
    SoundEffects::playEffect(a.world(), "Click");
    SoundEffects::playEffect(b.world(), "Click");
    EXPECT_EQ(a.audio.events, (Strings{"stop", "play click_v1"}));
    EXPECT_TRUE(b.audio.events.empty());

    // A coin watcher hears its own world's door only.
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
    // The observer is put into this world's session only, and it gets the balance before and after
    // a change.
    a.world().session<progress::Coins::Watch>().observer = [&](std::int32_t before, std::int32_t after) {
        heard.emplace_back(before, after);
    };
    b.store.setInt("Coins", 10);
    // Credited while the first world's observer is already in place, so a shared watcher would
    // have heard the change from 10 to 15.
    progress::Coins::of(b.world()).credit(5);
    EXPECT_TRUE(heard.empty());
    // Writing the store directly does not reach the observer; only the credit does. The balance
    // goes from 1 to 1 + 2 = 3, so exactly one pair, {1, 3}, is heard.
    a.store.setInt("Coins", 1);
    progress::Coins::of(a.world()).credit(2);
    EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));
}

}  // namespace
