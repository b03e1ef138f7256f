// The in-level display: counters, settings panel and switches, leaving by the back button
// or the back key.
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "home/HomeController.h"
#include "state/DayTallies.h"
#include "state/LoadedLevel.h"
#include "tests/play/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

class Display : public PuzzleScreen {
protected:
    engine::GameObject& panel(engine::ObjectRef ref) { return ref.get(); }
    // The level was left: the puzzle reset and the level selection on screen.
    void expectLeft() {
        EXPECT_EQ(world().currentScreen(), "levels");
        EXPECT_EQ(state::LoadedLevel::of(world()).wheelLetters, (Strings{"C", "A", "T"}));
        EXPECT_TRUE(world().session<PuzzleSession>().answersLeft.empty());
        EXPECT_TRUE(state::LoadedLevel::of(world()).ansPos.empty());
        EXPECT_TRUE(world().session<PuzzleSession>().wheelTiles.empty());
    }
    void expectStayed() {
        EXPECT_EQ(world().currentScreen(), "MainGamePlay");
        EXPECT_FALSE(world().session<PuzzleSession>().answersLeft.empty());
    }
};

TEST_F(Display, StartHidesThePanelsAndShowsTheCounters) {
    const struct {
        const char* name;
        bool hasCoins;
        std::int32_t coins;
        const char* shown;
    } cases[] = {{"no key", false, 0, "0"}, {"stored", true, 750, "750"}, {"negative", true, -5, "-5"}};
    for (const auto& c : cases) {
        hw.store.clear();
        if (c.hasCoins) hw.store.setInt("Coins", c.coins);
        hw.store.setString("Sfx", "On");
        hw.store.setString("Music", "Off");
        hw.resources().setText("levels", levelFile());
        world().loadScreenNow("MainGamePlay");
        PuzzleHud& d = display();
        for (const engine::ObjectRef& p : {d.nextLevelPopUp, d.watchAdDialog, d.settingsPanel})
            p->setActive(true);
        d.progressText->text = "40%";
        hw.step();  // start hooks
        EXPECT_EQ(d.coinText->text, c.shown) << c.name;
        for (const engine::ObjectRef& p : {d.nextLevelPopUp, d.watchAdDialog, d.settingsPanel})
            EXPECT_FALSE(p->activeSelf()) << c.name << ": " << p->name();
        EXPECT_EQ(d.progressText->text, "") << c.name;
        EXPECT_EQ(d.extraWordsFound, 0);
        EXPECT_EQ(d.extraWordCount->text, "0");
        EXPECT_EQ(d.sfxSwitch->picture, d.sfxOn) << c.name;
        EXPECT_EQ(d.musicSwitch->picture, d.musicOff) << c.name;
    }
}

TEST_F(Display, ExtraWordCounterStartsAtZeroOnEveryLevel) {
    startLevel(kCatAct);
    spell("AT");
    EXPECT_EQ(display().extraWordCount->text, "1");
    EXPECT_TRUE(world().find("ExtraBadge")) << "the badge shows once a word is found";
    hw.stepSeconds(1.0f);
    startLevel(kStop);
    EXPECT_EQ(display().extraWordsFound, 0);
    EXPECT_EQ(display().extraWordCount->text, "0");
    EXPECT_FALSE(world().find("ExtraBadge")) << "no badge for none";
    EXPECT_EQ(state::DayTallies::of(world()).extraWordsToday, 1);  // the day's count carries on
}

TEST_F(Display, SettingsPanelOpensAndClosesWithAClick) {
    startLevel(kCatAct);
    display().setSettingsVisible(true);
    EXPECT_TRUE(display().settingsPanel->activeSelf());
    display().setSettingsVisible(false);
    EXPECT_FALSE(display().settingsPanel->activeSelf());
    EXPECT_EQ(sounds(), (Strings{"click_v1", "click_v1"}));
}

// Taps on the level-complete panel's dim faster than its spring-back: it ends as big as the
// window, its edges dimmed, however many taps came.
TEST_F(Display, QuickTapsOnThePanelsDimLeaveItCoveringTheWindow) {
    for (int taps : {2, 3, 10}) {
        SCOPED_TRACE(std::to_string(taps) + " taps");
        startLevel(kCatAct);
        engine::GameObject& panel = display().nextLevelPopUp.get();
        panel.setActive(true);
        hw.stepSeconds(0.5f);
        engine::GameObject* dim = panel.findChild("Dim");
        ASSERT_NE(dim, nullptr);
        const engine::Vec2 corner{4, 4};  // a window corner, on the dim alone
        for (int k = 0; k < taps; ++k) {
            hw.pressAt(corner);
            hw.release();
        }
        hw.stepSeconds(0.6f);
        EXPECT_EQ(dim->look(), engine::Look{});
        ASSERT_TRUE(world().input().pick(corner) == dim->ref()) << "the dim still takes the corner";
    }
}

TEST_F(Display, SwitchesChangeTheSettingsAndTheirPictures) {
    startLevel(kCatAct);
    PuzzleHud& d = display();
    d.sfxClicked();
    EXPECT_EQ(hw.store.getString("Sfx"), "Off");
    EXPECT_EQ(d.sfxSwitch->picture, d.sfxOff);
    d.musicClicked();
    EXPECT_EQ(hw.store.getString("Music"), "Off");
    EXPECT_EQ(d.musicSwitch->picture, d.musicOff);
}

// One way of leaving a level and the sounds it should make. PrintTo lets GoogleTest show a case by
// its name in its output.
struct LeaveCase {
    const char* name;
    bool button;
    Strings sounds;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the same leaving test for the button and for the back key.
class Leaving : public Display, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void leave() {
        // Drops the sounds made while spelling, so that only those of the leaving itself are
        // compared.
        hw.audio.events.clear();
        if (GetParam().button)
            hw.tap(game().backBtn->name());
        else
            hw.back();
    }
};

TEST_P(Leaving, ResetsTheLevelAndAsksForTheLevelSelection) {
    expectErrors();
    startLevel(kCatAct);
    spell("CAT");
    hw.stepSeconds(1.0f);
    // Counted after the word is spelled and its second has passed, so saves made by playing are
    // not blamed on leaving.
    const int saves = hw.store.saves();
    leave();
    expectLeft();
    EXPECT_EQ(sounds(), GetParam().sounds);
    EXPECT_EQ(hw.store.saves(), saves);  // leaving writes nothing
    // Nothing may be left waiting for a later save either.
    EXPECT_EQ(hw.store.unsaved(), 0);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(By, Leaving,
                         ::testing::Values(LeaveCase{"BackButton", true, {"click_v1"}},
                                           LeaveCase{"BackKey", false, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A level left in the middle of a swipe, then the next one asked for, and the back button
// clicked (pressed and lifted) before that level's first frame has run its start: the
// leaving reset must not reach the tiles of the level before.
TEST_F(Display, TheBackButtonLeavesTheNextLevelBeforeItStartsAfterALevelLeftMidSwipe) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CAT");
    // Holds the pointer down on the first tile and drags to the second, which puts two tiles in
    // the queue of the unfinished swipe.
    press(t[0]);
    dragOnto(t[1]);
    ASSERT_EQ(queueNames().size(), 2u);
    // The back key comes while the pointer is still down; the release arrives only after the level
    // has been left.
    hw.back();
    release();
    ASSERT_EQ(world().currentScreen(), "levels");

    readLevel(kStop);
    // Asks for the screen the ordinary way, so the change waits for the end of the frame and the
    // new level has not had a frame of its own yet.
    world().loadScreen("MainGamePlay");
    hw.step();  // the screen comes at the end of this frame
    ASSERT_EQ(world().currentScreen(), "MainGamePlay");
    // Press and lift are both queued before the step, so the whole click is handled in the new
    // screen's first frame.
    world().input().pointerDown(0, hw.screenPointOf(game().backBtn->name()));
    world().input().pointerUp(0);
    hw.step();
    expectLeft();
}

TEST_F(Display, TheBackKeyLeavesPastOpenSettingsAndWatchAdPanels) {
    expectErrors();
    startLevel(kCatAct);
    display().settingsPanel->setActive(true);
    display().watchAdDialog->setActive(true);
    hw.back();
    expectLeft();
}

// The panel is switched on directly, without finishing the level, so its being visible is what
// holds the back key off. The words must still be there afterwards.
TEST_F(Display, TheBackKeyWaitsWhileTheLevelCompletePanelIsUp) {
    startLevel(kCatAct);
    display().nextLevelPopUp->setActive(true);
    hw.back();
    expectStayed();
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
}

}  // namespace
}  // namespace puzzle_test
