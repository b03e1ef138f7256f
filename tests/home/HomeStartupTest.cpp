// The home screen's start: the saved defaults of a fresh install, the labels and switches of a
// later start, and the one sound player and level reader that live across screens.
#include <string>
#include <vector>

#include "common/Split.h"
#include "content/LevelFile.h"
#include "progress/UnlockLedger.h"
#include "sound/SoundEffects.h"
#include "state/DayTallies.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

TEST_F(HomeScreen, FreshInstallWritesTheDefaultsAndSavesThem) {
    hw.load("HomeScreen");
    platform::MemoryStore& s = store();

    for (const char* key : {"Coins", "DailyReward_Day", "Level", "Progress", "ExtraWord",
                            "LifeTimeExtraWord", "Inteligence", "DailyInteligence"})
        EXPECT_TRUE(s.hasKey(key)) << key;
    EXPECT_EQ(s.getInt("Coins"), 500);
    EXPECT_EQ(s.getInt("DailyReward_Day"), 1);
    for (const char* key : {"Level", "Progress", "ExtraWord", "LifeTimeExtraWord", "Inteligence",
                            "DailyInteligence"})
        EXPECT_EQ(s.getInt(key), 0) << key;
    EXPECT_EQ(s.getString("Sfx"), "On");
    EXPECT_EQ(s.getString("Music"), "On");
    EXPECT_EQ(s.getString("TodaysReward"), "false");
    EXPECT_EQ(s.getString("TodaysAchievement"), "false#false#false#false#false");
    EXPECT_EQ(s.getString("DailyReward"), hw.clock.now().toText());
    // 21 flags, each followed by "#", only the first set.
    const std::vector<std::string> flags = common::splitAt(s.getString("UnlockedCategory"), '#');
    ASSERT_EQ(flags.size(), 22u);
    EXPECT_EQ(flags.front(), "true");
    for (std::size_t i = 1; i < 21; ++i) EXPECT_EQ(flags[i], "false") << i;
    EXPECT_EQ(flags.back(), "");
    // Every achievement button's target under its own name.
    ASSERT_EQ(home().dailyAchievementBtn.size(), 5u);
    for (const engine::ObjectRef& b : home().dailyAchievementBtn) {
        const std::string& name = b.get().name();
        EXPECT_EQ(s.getInt(name), std::stoi(common::splitAt(name, '_').at(1))) << name;
    }
    // Written later, or by others.
    EXPECT_FALSE(s.hasKey("experience"));
    EXPECT_FALSE(s.hasKey("AllCatogery"));
    EXPECT_EQ(s.unsaved(), 0);

    // The category layout 0.2 s later makes the ledger with its ten-entry default.
    hw.stepSeconds(0.1f);
    EXPECT_FALSE(s.hasKey("AllCatogery"));
    hw.stepSeconds(0.15f);
    EXPECT_EQ(s.getString("AllCatogery"), UnlockLedger::kUptoDefault);
    EXPECT_EQ(s.unsaved(), 0);
    expectNoErrorLogged();
}

TEST_F(HomeScreen, FreshInstallShowsTheDailyRewardAndTheStartingLabels) {
    start();
    EXPECT_TRUE(shown(home().dailyRewardPanel));
    EXPECT_FALSE(shown(home().freeCoinsPanel));
    for (const engine::ObjectRef* panel :
         {&home().settingsPanel, &home().categoryPanel, &home().exitDialog, &home().dailyChallengePanel,
          &home().watchAdDialog, &home().confirmationPanel, &home().notEnoughCoinsPanel})
        EXPECT_FALSE(shown(*panel)) << panel->get().name();
    EXPECT_EQ(text("coinsText"), "500");
    EXPECT_EQ(home().shownCoins, 500);
    EXPECT_EQ(text("extraWord"), "0 \nExtra Words");
    EXPECT_EQ(text("Experience"), "0");
    EXPECT_EQ(pictureOf("SfxSwitch"), "sfx_on");
    EXPECT_EQ(pictureOf("MusicSwitch"), "music_on");
    EXPECT_EQ(home().categoryName.size(), 21u);
    EXPECT_EQ(home().categoryName.at(11), "Word Wizard");
    expectNoErrorLogged();
}

TEST_F(HomeScreen, LaterStartShowsTheSavedProgress) {
    seenEarlierToday(3);
    store().setInt("Coins", 120);
    store().setInt("Progress", 60);
    store().setInt("experience", 14);
    store().setInt("LifeTimeExtraWord", 7);
    store().setString("Music", "Off");
    hw.clock.advanceSeconds(3600);
    start();

    EXPECT_EQ(text("coinsText"), "120");
    EXPECT_EQ(text("extraWord"), "7 \nExtra Words");
    EXPECT_EQ(text("Experience"), "14");
    EXPECT_EQ(state::DayTallies::of(world()).progress, 60);
    EXPECT_EQ(pictureOf("MusicSwitch"), "music_off");
    EXPECT_FALSE(shown(home().dailyRewardPanel));  // today's reward is collected
    EXPECT_TRUE(shown(home().freeCoinsPanel));
    EXPECT_EQ(store().getInt("DailyReward_Day"), 3);
    EXPECT_FALSE(store().hasKey("Level"));  // only the first run writes the day counters
    expectNoErrorLogged();
}

// "Sfx" is rewritten in its normal form at every start; on the home screen a missing key is
// made "On" first.
TEST(HomeScreenStart, EffectsSettingIsRewrittenAtStart) {
    struct Case {
        const char* stored;  // null: missing
        const char* after;
        const char* picture;
    };
    for (const Case& c : {Case{nullptr, "On", "sfx_on"}, Case{"On", "On", "sfx_on"},
                          Case{"on", "Off", "sfx_off"}, Case{"Off", "Off", "sfx_off"},
                          Case{"", "Off", "sfx_off"}}) {
        testing_support::HeadlessWorld w;
        if (c.stored != nullptr) w.store.setString("Sfx", c.stored);
        w.load("HomeScreen");
        EXPECT_EQ(w.store.getString("Sfx"), c.after) << (c.stored ? c.stored : "(missing)");
        EXPECT_EQ(w.world().live<HomeController>()->sfxSwitch->picture->name, c.picture);
        EXPECT_EQ(w.store.unsaved(), 0);
    }
}

// The sound player and the level reader: exactly one of each is reachable after moving between
// the home and puzzle screens, and the sound player is the first one made.
TEST_F(HomeScreen, OneSoundPlayerAndOneLevelReaderAcrossScreens) {
    start();
    const SoundEffects* firstPlayer = hw.world().live<SoundEffects>().tryGet();
    ASSERT_NE(firstPlayer, nullptr);
    auto count = [&](auto isType) {
        int n = 0;
        world().forEachObject([&](engine::GameObject& o) {
            if (!o.destroying() && isType(o)) ++n;
        });
        return n;
    };
    auto players = [&] { return count([](engine::GameObject& o) { return o.getComponent<SoundEffects>() != nullptr; }); };
    auto readers = [&] { return count([](engine::GameObject& o) { return o.getComponent<LevelFile>() != nullptr; }); };

    for (const char* screen : {"MainGamePlay", "HomeScreen", "MainGamePlay", "HomeScreen"}) {
        hw.load(screen);
        hw.step();
        EXPECT_EQ(players(), 1) << screen;
        EXPECT_EQ(readers(), 1) << screen;
        EXPECT_EQ(hw.world().live<SoundEffects>().tryGet(), firstPlayer) << screen;
        ASSERT_TRUE(hw.world().live<LevelFile>()) << screen;
        EXPECT_EQ(hw.world().live<LevelFile>()->xmlFile->name, "levels");
    }
}

}  // namespace
