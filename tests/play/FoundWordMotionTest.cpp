// A found word's motion, drawing only: its letters fly from the tiles (or a hint button) into
// their cells while the rules see them there at once; the finished grid celebrates while its
// panel fades in over it, and every outcome has its sound.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Tweens.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "sound/HapticsSwitch.h"
#include "state/LevelChoice.h"
#include "tests/play/LevelEndFixture.h"

namespace levelend_test {
namespace {

using Strings = std::vector<std::string>;

class FoundWordMotionTest : public LevelScreen {
protected:
    std::vector<engine::ObjectRef> flying() {
        std::vector<engine::ObjectRef> out;
        world().forEachObject([&](engine::GameObject& o) {
            if (o.name() == "FlyingLetter" && !o.destroying()) out.push_back(o.ref());
        });
        return out;
    }
    int drawnNamed(const std::string& name) {
        int n = 0;
        for (const engine::DrawItem& item : hw.drawList().items) n += item.object == name;
        return n;
    }
    // The texts drawn for the grid's cells (their letters are labelled "Label").
    int cellLettersDrawn() {
        int n = 0;
        for (const engine::DrawItem& item : hw.drawList().items)
            n += item.object == "Label" && std::holds_alternative<engine::DrawText>(item.shape);
        return n;
    }
};

// The rules have the letters in at the lift; the player sees them arrive, one after another,
// each from the tile it was swiped on, each cell popping as its letter lands.
TEST_F(FoundWordMotionTest, AnAnswersLettersFlyFromTheirTilesAndLandInTurn) {
    open(1, 1);
    const Strings tiles = tilesFor("CAT");
    std::vector<engine::Vec3> tileAt;
    for (const std::string& t : tiles) tileAt.push_back(world().find(t)->position());
    spell("CAT");
    EXPECT_EQ(revealed(), (Strings{"r0c0=C", "r0c1=A", "r0c2=T"})) << "the rules see the word at once";
    EXPECT_EQ(cellLettersDrawn(), 0) << "no cell draws its letter before it lands";
    const std::vector<engine::ObjectRef> letters = flying();
    ASSERT_EQ(letters.size(), 3u);
    for (std::size_t k = 0; k < letters.size(); ++k) {
        // The first has begun its flight in the lift's frame; the others wait on their tiles.
        EXPECT_NEAR(letters[k]->position().x, tileAt[k].x, 0.1f) << "letter " << k << " starts on its tile";
        EXPECT_NEAR(letters[k]->position().y, tileAt[k].y, 0.1f);
    }
    int drawnBefore = 0;
    for (int frame = 0; frame < 40 && cellLettersDrawn() < 3; ++frame) {
        hw.step();
        const int now = cellLettersDrawn();
        EXPECT_LE(now, drawnBefore + 1) << "one lands at a time";
        drawnBefore = now;
    }
    EXPECT_EQ(cellLettersDrawn(), 3);
    EXPECT_TRUE(flying().empty());
    hw.stepSeconds(0.5f);
    for (const char* cell : {"r0c0", "r0c1", "r0c2"}) EXPECT_EQ(world().find(cell)->look(), engine::Look{}) << cell;
}

// A crossing letter shown already does not fly again; it pops where it is.
TEST_F(FoundWordMotionTest, OnlyTheLettersNotShownYetFly) {
    open(1, 1);
    spell("CAT");
    hw.stepSeconds(1);
    spell("ACT");
    EXPECT_EQ(flying().size(), 2u) << "C and T fly; the A of CAT stays";
}

// A bought letter flies from the hint button; a bought word from the word-hint button. The
// hint's sound plays as the first letter lands.
TEST_F(FoundWordMotionTest, HintedLettersFlyFromTheirButtons) {
    struct Case {
        const char* name;
        const char* button;
        std::size_t letters;
    } cases[] = {{"letter hint", "HintBtn", 1}, {"word hint", "WordHintBtn", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(1, 1);
        const engine::Vec3 from = world().find(c.button)->position();
        if (std::string(c.button) == "HintBtn") {
            game().showHint();
        } else {
            game().showWordHint();
        }
        const std::vector<engine::ObjectRef> letters = flying();
        ASSERT_EQ(letters.size(), c.letters);
        for (const engine::ObjectRef& l : letters) EXPECT_NEAR(l->position().x, from.x, 0.1f);
        const Strings atPress = sounds();
        EXPECT_EQ(std::count(atPress.begin(), atPress.end(), "hint"), 0) << "not before a letter lands";
        hw.stepSeconds(0.5f);
        EXPECT_TRUE(flying().empty());
        const Strings heard = sounds();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "hint"), 1) << "once, as the letter lands";
    }
}

// The last answer: the panel, shown and counted at the rules' time, fades in over the solved
// grid from then, the burst's stars drawn over it; under a whole panel the grid is at rest
// (so that it, the dim and the card are drawn once, not every frame).
TEST_F(FoundWordMotionTest, ThePanelFadesInOverTheCelebratingGrid) {
    open(1, 3);
    spell("DOG");
    bool gridMovesUnderWholePanel = false;
    bool burstOverPanel = false;
    double panelAt = -1, fanfareAt = -1, drawnAt = -1;
    int stars = 0;
    const double lift = world().time();
    for (int frame = 0; frame < 180; ++frame) {
        hw.step();
        const Strings heard = sounds();
        if (fanfareAt < 0 && std::find(heard.begin(), heard.end(), "level_complete") != heard.end())
            fanfareAt = world().time() - lift;
        if (panelAt < 0 && panelShown()) panelAt = world().time() - lift;
        stars = std::max(stars, drawnNamed("BurstStar"));
        float biggest = 0;
        for (const char* cell : {"r0c0", "r0c1", "r0c2"}) biggest = std::max(biggest, world().find(cell)->look().scale);
        const bool drawn = panelShown() && display().nextLevelPopUp->look().alpha > 0;
        if (drawn && drawnAt < 0) drawnAt = world().time() - lift;
        // The dim is whole 0.15 s after the panel shows; a cell mid-swell is back by 0.2 s.
        const bool whole = drawn && world().time() - lift > drawnAt + 0.21;
        if (whole && biggest != 1.0f) gridMovesUnderWholePanel = true;
        // In the draw list's order: a star after the panel's card is drawn over it.
        const engine::DrawList list = hw.drawList();
        bool cardSeen = false;
        for (const engine::DrawItem& item : list.items) {
            cardSeen = cardSeen || item.object == "Card";
            if (cardSeen && item.object == "BurstStar") burstOverPanel = true;
        }
    }
    EXPECT_NEAR(panelAt, 0.5, 0.05) << "the rules' time: 0.2 s of the word's growth, 0.3 s of wait";
    EXPECT_NEAR(drawnAt, panelAt, 0.02) << "drawn as it is shown";
    EXPECT_GT(fanfareAt, 0.3) << "once the last letter is in";
    EXPECT_GT(stars, 6) << "a burst of stars";
    EXPECT_FALSE(gridMovesUnderWholePanel) << "the grid rests under the whole panel";
    EXPECT_TRUE(burstOverPanel);
    for (const char* cell : {"r0c0", "r0c1", "r0c2"}) EXPECT_EQ(world().find(cell)->look(), engine::Look{}) << cell;
    EXPECT_EQ(drawnNamed("BurstStar"), 0);
}

// A tap on the panel's "Next Level" button, at moments around the panel's coming, lands only
// when the button is drawn there: nothing unseen takes a tap.
TEST_F(FoundWordMotionTest, ATapOnThePanelLandsOnlyOnADrawnButton) {
    for (const float at : {0.3f, 0.45f, 0.5f, 0.55f, 0.7f, 0.9f, 1.3f}) {
        SCOPED_TRACE(at);
        open(1, 1);
        const std::vector<std::string> answers = world().session<PuzzleSession>().answersLeft;
        for (std::size_t k = 0; k + 1 < answers.size(); ++k) {
            spell(answers.at(k));
            hw.stepSeconds(0.6f);
        }
        spell(answers.back());
        hw.stepSeconds(at);
        engine::GameObject* button = nullptr;
        world().forEachObject([&](engine::GameObject& o) {
            if (o.name() == "NextLevelBtn") button = &o;
        });
        ASSERT_NE(button, nullptr);
        bool drawn = false;
        for (const engine::DrawItem& item : hw.drawList().items) {
            const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
            if (item.object == "NextLevelBtn" && q != nullptr) drawn = drawn || q->color.a > 0;
        }
        const int level = state::LevelChoice::of(world()).levelNumber;
        hw.pressAt(world().camera().worldToScreen(button->position()));
        hw.step();
        hw.release();
        hw.step();
        const bool landed = state::LevelChoice::of(world()).levelNumber != level;
        EXPECT_EQ(landed, drawn) << (drawn ? "a drawn button missed the tap" : "an unseen button took the tap");
        if (at >= 0.55f) {
            EXPECT_TRUE(landed) << "the panel takes taps from the rules' time";
        }
    }
}

// Every outcome of a swipe is heard, and nothing is when the effects are off.
TEST_F(FoundWordMotionTest, EveryOutcomeHasItsSoundAndTheEffectsSwitchSilencesAll) {
    for (bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        open(1, 1);
        hw.store.setString("Sfx", effectsOn ? "On" : "Off");
        spell("TC");
        hw.stepSeconds(0.6f);
        spell("AT");
        hw.stepSeconds(0.8f);
        spell("CAT");
        hw.stepSeconds(0.8f);
        const Strings expected = effectsOn ? Strings{"swipe1", "swipe2", "wrong", "swipe1", "swipe2", "achievement2",
                                                     "extra_word", "swipe1", "swipe2", "swipe3", "correct2"}
                                           : Strings{};
        EXPECT_EQ(sounds(), expected);
    }
}


// A phone buzzes for an answer, a wrong word and the solved grid, through the platform's
// vibration call; not at all once the settings' vibration switch is off, which clicks, shows
// its state and saves it ("Haptics", on when missing).
TEST_F(FoundWordMotionTest, TheVibrationSwitchGatesEveryBuzz) {
    open(1, 3);
    spell("GDO");
    hw.stepSeconds(0.6f);
    spell("DOG");
    hw.stepSeconds(2);
    EXPECT_EQ(hw.app.vibrations, (std::vector<int>{70, 25, 90})) << "wrong, answer, solved grid";

    open(1, 1);
    hw.app.vibrations.clear();
    display().setSettingsVisible(true);
    hw.stepSeconds(0.5f);
    auto& haptics = world().find("HapticsSwitch")->requireComponent<HapticsSwitch>("switch");
    const auto picture = [&] { return world().find("HapticsSwitch")->getComponent<engine::Image>()->picture; };
    EXPECT_FALSE(hw.store.hasKey("Haptics"));
    EXPECT_EQ(picture(), haptics.on) << "on when never set";
    hw.audio.events.clear();
    hw.tap("HapticsSwitch");
    EXPECT_EQ(hw.store.getString("Haptics"), "Off");
    EXPECT_EQ(picture(), haptics.off);
    EXPECT_EQ(sounds(), Strings{"click_v1"});
    display().setSettingsVisible(false);
    hw.stepSeconds(0.5f);
    spell("TC");
    hw.stepSeconds(0.6f);
    spell("CAT");
    hw.stepSeconds(0.6f);
    EXPECT_TRUE(hw.app.vibrations.empty()) << "switched off: no buzz";
    display().setSettingsVisible(true);
    hw.stepSeconds(0.5f);
    hw.tap("HapticsSwitch");
    EXPECT_EQ(hw.store.getString("Haptics"), "On");
    EXPECT_EQ(picture(), haptics.on);
    EXPECT_EQ(hw.app.vibrations.size(), 1u) << "switched on, it buzzes once to say so";
}

}  // namespace
}  // namespace levelend_test
