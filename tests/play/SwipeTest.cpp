// Spelling words on the wheel: the tiles that join and leave the word, the connecting line
// and the input switch.
#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "play/TileAccent.h"
#include "tests/play/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

class Swipe : public PuzzleScreen {
protected:
    // The line as drawn, in screen pixels.
    std::vector<engine::Vec2> lineOnScreen() {
        std::vector<engine::Vec2> out;
        for (const engine::Vec3& p : line().gameObject().getComponent<engine::LineDrawer>()->points)
            out.push_back(world().camera().worldToScreen(p));
        return out;
    }
    void expectNear(engine::Vec2 a, engine::Vec2 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 0.5f) << what;
        EXPECT_NEAR(a.y, b.y, 0.5f) << what;
    }
    engine::Vec2 at(const std::string& tile) { return hw.screenPointOf(tile); }
    engine::Vec2 finger() { return world().input().pointerPosition(); }
};

struct AnswerCase {
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int level;
    const char* word;
    Strings cells;
};

class SpelledAnswer : public PuzzleScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SpelledAnswer, RevealsExactlyItsCellsWithItsLetters) {
    const AnswerCase& c = GetParam();
    startLevel(c.level);
    spell(c.word);
    EXPECT_EQ(swiped(), c.word);
    EXPECT_EQ(revealed(), c.cells);
    EXPECT_EQ(game().doneWordsArray, Strings{c.word});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpelledAnswer,
    ::testing::Values(
        AnswerCase{"ThreeLetters", kCatAct, "CAT", {"r0c0=C", "r0c1=A", "r0c2=T"}},
        AnswerCase{"Crossing", kCatAct, "ACT", {"r0c1=A", "r1c1=C", "r2c1=T"}},
        AnswerCase{"FourLetters", kStop, "POT", {"r0c3=P", "r1c3=O", "r2c3=T"}},
        AnswerCase{"FiveLetters", kPlane, "PLANE", {"r0c0=P", "r0c1=L", "r0c2=A", "r0c3=N", "r0c4=E"}},
        AnswerCase{"SixLetters", kStream, "MATE", {"r0c5=M", "r1c5=A", "r2c5=T", "r3c5=E"}},
        AnswerCase{"RepeatedLetter", kBook, "BOOK", {"r0c0=B", "r0c1=O", "r0c2=O", "r0c3=K"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Swipe, LineRunsThroughTheWordToTheFingerAndStepsBack) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CAT");
    press(t[0]);
    EXPECT_EQ(swiped(), "C");
    EXPECT_EQ(lineColour(), kYellow);
    dragOnto(t[1]);
    dragOnto(t[2]);
    EXPECT_EQ(swiped(), "CAT");
    EXPECT_EQ(queueNames(), t);
    EXPECT_EQ(sounds(), (Strings{"swipe1", "swipe2", "swipe3"})) << "a note per tile, rising";
    std::vector<engine::Vec2> l = lineOnScreen();
    ASSERT_EQ(l.size(), 4u);
    expectNear(l[0], at(t[0]), "first point");
    expectNear(l[1], at(t[1]), "pinned on A");
    expectNear(l[2], at(t[2]), "pinned on T");
    expectNear(l[3], finger(), "moving end");
    // Only the tile before the last reacts.
    EXPECT_TRUE(tileState(t[0]).done);
    EXPECT_FALSE(tileState(t[1]).done);
    EXPECT_TRUE(tileState(t[2]).done);

    dragOnto(t[1]);  // back onto A: T comes off
    EXPECT_EQ(swiped(), "CA");
    EXPECT_EQ(queueNames(), (Strings{t[0], t[1]}));
    EXPECT_FALSE(tileState(t[2]).done);
    EXPECT_EQ(tileState(t[2]).contactCount, 0);
    l = lineOnScreen();
    ASSERT_EQ(l.size(), 3u);
    expectNear(l[0], at(t[0]), "first point");
    expectNear(l[1], at(t[1]), "pinned on A");
    expectNear(l[2], finger(), "moving end");
    EXPECT_EQ(line().points.size(), 2u);

    dragOnto(t[0]);  // back onto C: the pressed tile stands alone, locked
    EXPECT_EQ(swiped(), "C");
    EXPECT_TRUE(tileState(t[0]).first);
    EXPECT_TRUE(tileState(t[0]).done);
    EXPECT_EQ(lineOnScreen().size(), 2u);

    dragOnto(t[2]);  // a tile taken off joins again
    EXPECT_EQ(swiped(), "CT");
    EXPECT_EQ(queueNames(), (Strings{t[0], t[2]}));
}

TEST_F(Swipe, LockedTilesIgnoreTheLine) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CAT");
    press(t[0]);
    dragOnto(t[1]);
    dragOnto(t[2]);
    dragOnto(t[0]);  // the pressed tile, not the one before the last
    EXPECT_EQ(swiped(), "CAT");
    dragOnto(t[2]);  // leaving the last tile and coming back
    EXPECT_EQ(swiped(), "CAT");
    EXPECT_EQ(queueNames(), t);
    release();
    EXPECT_EQ(revealed(), (Strings{"r0c0=C", "r0c1=A", "r0c2=T"}));
}

TEST_F(Swipe, ReleaseUnlocksEveryTileAndKeepsTheWordsLine) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CAT");
    press(t[0]);
    dragOnto(t[1]);
    dragOnto(t[2]);
    release();
    for (const std::string& n : t) {
        EXPECT_FALSE(tileState(n).done) << n;
        EXPECT_FALSE(tileState(n).first) << n;
        EXPECT_EQ(tileState(n).contactCount, 0) << n;
    }
    EXPECT_FALSE(game().isDragging);
    EXPECT_FALSE(world().session<PuzzleSession>().startMove);
    // The moving end is gone; the line still joins the word's tiles until it is cleared.
    const std::vector<engine::Vec2> l = lineOnScreen();
    ASSERT_EQ(l.size(), 3u);
    expectNear(l[2], at(t[2]), "pinned on T");
    hw.stepSeconds(0.3f);
    EXPECT_TRUE(line().points.empty());
    EXPECT_TRUE(world().session<PuzzleSession>().swipedTiles.empty());
    EXPECT_EQ(linePoints(), 0u);
}

TEST_F(Swipe, ATapOnOneTileIsAOneLetterWord) {
    startLevel(kCatAct);
    const std::string c = tileWith('C');
    press(c);
    release();
    EXPECT_EQ(lineColour(), kRed);  // judged wrong
    EXPECT_EQ(swiped(), "");
    EXPECT_EQ(input(), InputState::Off);
    EXPECT_TRUE(revealed().empty());
}

TEST_F(Swipe, APressThatStartedNoWordJudgesNothingOnRelease) {
    startLevel(kCatAct);
    spell("CAT");
    hw.stepSeconds(0.3f);  // input is back; the label still shows the found word
    ASSERT_EQ(swiped(), "CAT");
    // A finger on an empty spot; the tile hears of a press whose point query finds no area.
    hw.pressAt({540, 1000});
    WheelTile& tile = tileState(tileWith('C'));
    tile.onPointerDown({});
    EXPECT_TRUE(game().isDragging);
    EXPECT_FALSE(world().session<PuzzleSession>().startMove);
    release();
    tile.onPointerUp({});
    EXPECT_FALSE(game().isDragging);
    // The old word is not judged again.
    EXPECT_EQ(game().doneWordsArray, Strings{"CAT"});
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(input(), InputState::On);
}

TEST_F(Swipe, LineColourNames) {
    startLevel(kCatAct);
    const struct {
        const char* name;
        engine::Color colour;
    } cases[] = {
        {"yellow", kYellow},
        {"red", kRed},
        {"green", kGreen},
        {"Green", kYellow},
        {"", kYellow},
    };
    for (const auto& c : cases) {
        game().setLineColor(c.name);
        EXPECT_EQ(lineColour(), c.colour) << c.name;
        EXPECT_EQ(line().gameObject().getComponent<engine::LineDrawer>()->material,
                  hw.resources().material("LineMat"));
    }
}

TEST_F(Swipe, ClearLineEndsTheLineAndTurnsItYellowSoonAfter) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CA");
    press(t[0]);
    dragOnto(t[1]);
    game().setLineColor("red");
    game().clearLine();
    hw.step();
    EXPECT_TRUE(line().points.empty());
    EXPECT_FALSE(line().updateRun);
    hw.stepSeconds(0.05f);
    EXPECT_EQ(lineColour(), kYellow);
}

TEST_F(Swipe, NothingReactsWhileInputIsOff) {
    startLevel(kCatAct);
    spell("TC");  // wrong: input off until the line is cleared
    ASSERT_EQ(input(), InputState::Off);
    hw.audio.events.clear();
    const Strings before = queueNames();
    press(tileWith('C'));
    EXPECT_FALSE(game().isDragging);
    EXPECT_EQ(queueNames(), before);
    EXPECT_EQ(lineColour(), kRed);
    release();
    hw.tap(game().shuffleBtn.get().name());
    hw.tap(game().backBtn.get().name());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_FALSE(hw.logContains("load screen levels"));

    hw.stepSeconds(0.3f);
    EXPECT_EQ(input(), InputState::On);
    press(tileWith('C'));
    EXPECT_EQ(swiped(), "C");
}

TEST_F(Swipe, ASecondFingerIsIgnored) {
    startLevel(kCatAct);
    const Strings t = tilesFor("CA");
    press(t[0]);
    hw.pressAt(at(t[1]), 1);  // two fingers down: this press does not count
    EXPECT_EQ(queueNames(), Strings{t[0]});
    hw.release(1);  // lifted while the first finger still touches: ignored as well
    EXPECT_EQ(swiped(), "C");
    EXPECT_TRUE(game().isDragging);
    release();  // the last finger: the word is judged
    EXPECT_FALSE(game().isDragging);
    EXPECT_EQ(lineColour(), kRed);
}

TEST_F(Swipe, APressRightAfterAnAnswerStartsAFreshLine) {
    startLevel(kCatAct);
    spell("CAT");
    // Input is back once the word display is back (0.2 s), before the line is cleared (0.3 s).
    hw.stepSeconds(0.25f);
    ASSERT_EQ(input(), InputState::On);
    ASSERT_FALSE(line().points.empty());
    const Strings t = tilesFor("AT");
    press(t[0]);
    EXPECT_EQ(queueNames(), Strings{t[0]});
    EXPECT_EQ(line().points.size(), 1u);
    dragOnto(t[1]);
    EXPECT_EQ(swiped(), "AT");
    EXPECT_EQ(lineOnScreen().size(), 3u);
    hw.stepSeconds(0.1f);  // the answer's delayed clear leaves the new swipe alone
    EXPECT_EQ(queueNames(), t);
    release();
    EXPECT_EQ(notice(), "Extra word");
}

// Tiles in the word being swiped take the accent colour, tiles that leave it or were never in
// it keep or regain their own.
TEST_F(Swipe, TilesInTheWordTakeTheAccentUntilTheyLeaveIt) {
    startLevel(kPlane);
    const std::vector<std::string> word = tilesFor("PLA");
    const auto colourOf = [&](const std::string& tile) {
        return world().find(tile).get(tile).getComponent<engine::Image>()->color;
    };
    const engine::Color plain = colourOf(word.at(0));
    const engine::Color accent = world().find(word.at(0)).get().getComponent<TileAccent>()->accent;
    ASSERT_NE(plain, accent);
    const auto expectColours = [&](const std::vector<std::string>& accented, const std::string& when) {
        hw.stepSeconds(TileAccent::kSeconds + 0.05f);
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) {
            const std::string name = t.get().name();
            const bool in = std::find(accented.begin(), accented.end(), name) != accented.end();
            const engine::Color got = colourOf(name);
            const engine::Color want = in ? accent : plain;
            EXPECT_NEAR(got.r, want.r, 1e-3f) << name << " " << when;
            EXPECT_NEAR(got.g, want.g, 1e-3f) << name << " " << when;
            EXPECT_NEAR(got.b, want.b, 1e-3f) << name << " " << when;
        }
    };
    expectColours({}, "before any touch");
    press(word.at(0));
    expectColours({word.at(0)}, "pressed");
    dragOnto(word.at(1));
    dragOnto(word.at(2));
    expectColours(word, "three in the word");
    dragOnto(word.at(1));  // back onto the one before: the last tile leaves the word
    expectColours({word.at(0), word.at(1)}, "stepped back");
    release();
    hw.stepSeconds(1.5f);  // a wrong word's red line shows for a moment first
    expectColours({}, "released");
}

}  // namespace
}  // namespace puzzle_test
