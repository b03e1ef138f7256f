// The puzzle screen's start-up (state, wheel, grid), the shuffle and the reset sequence.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <variant>

#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "levels/LevelOpener.h"
#include "state/LoadedLevel.h"
#include "tests/play/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

// Shared by the plain tests and both parameterised fixtures below. The helpers return copies taken
// in wheelTiles order, so a test can keep a snapshot, shuffle or reload the screen, and compare
// the two index by index.
class Startup : public PuzzleScreen {
protected:
    engine::Vec3 positionOf(const std::string& name) { return world().find(name).get(name).position(); }
    std::vector<engine::Vec3> tilePlaces() {
        std::vector<engine::Vec3> out;
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) out.push_back(t.get().position());
        return out;
    }
    Strings tileLetters() {
        Strings out;
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) out.push_back(letterOf(t));
        return out;
    }
    // Compares x and y; z is left out, so a tile and its slot marker may differ in depth and still
    // count as the same place.
    static void expectSame(engine::Vec3 a, engine::Vec3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }
};

TEST_F(Startup, StateAfterTheScreenStarts) {
    // Has to be read before startLevel, because loading the screen is what turns the flag on.
    EXPECT_FALSE(world().session<PuzzleSession>().tileInputOn);  // before the first puzzle screen
    startLevel(kDogTwice);
    EXPECT_TRUE(world().session<PuzzleSession>().tileInputOn);
    EXPECT_FALSE(world().session<PuzzleSession>().startMove);
    EXPECT_FALSE(game().isGameCompleted);
    EXPECT_FALSE(game().isDragging);
    // One entry per answer entry, in file order, a word written twice included.
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (Strings{"DOG", "GOD", "DOG"}));
    EXPECT_EQ(game().levelTxt.get().text, "Word Baby\u00A0\u00B7\u00A06");
    EXPECT_EQ(swiped(), "");
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(game().notEnoughCoinsPanel.get().activeSelf());
    // The picture may be any one of the list, so the test asks for membership and not for a
    // certain background.
    const auto& bgs = game().backgrounds;
    EXPECT_NE(std::find(bgs.begin(), bgs.end(), game().bg.get().picture), bgs.end());

    EXPECT_EQ(game().wheel().totalPoints, 16);
    // Stops the test on a wrong count, since the loop below indexes 16 markers. Marker i is named
    // B_(i+1), which is how a layout slot such as "7" leads to the object B_7.
    ASSERT_EQ(game().wheel().slotMarkers.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(game().wheel().slotMarkers[i].get().name(), "B_" + std::to_string(i + 1));

    engine::GameObject& workspace = world().find("CLine_WorkSpace").get();
    // Compares addresses: the session must hold the very component that sits on the workspace
    // object, not another SwipeLine.
    EXPECT_EQ(&line(), workspace.getComponent<SwipeLine>());
    const auto* drawer = workspace.getComponent<engine::LineDrawer>();
    EXPECT_EQ(drawer->material, hw.resources().material("LineMat"));
    EXPECT_EQ(drawer->sortingLayer, "ClineP");
    EXPECT_EQ(drawer->sortingOrder, 10);
    EXPECT_EQ(input(), InputState::On);
    EXPECT_TRUE(world().session<PuzzleSession>().swipedTiles.empty());
}

TEST_F(Startup, GridShowsTheLevelsCellsEmptyAndHidesTheRest) {
    startLevel(kCatAct);
    // CAT runs along row 0 and ACT down column 1. They share the A at r0c1, so 3 + 3 letters need
    // 5 cells.
    const std::set<std::string> used{"r0c0", "r0c1", "r0c2", "r1c1", "r2c1"};
    Strings visible;
    for (const engine::ObjectRef& cell : game().grid().allVisibleGrids) visible.push_back(cell.get().name());
    EXPECT_EQ(visible, (Strings{"r0c0", "r0c1", "r0c2", "r1c1", "r2c1"}));  // grid order
    for (std::size_t i = 0; i < game().gridArray.size(); ++i) {
        engine::GameObject& cell = game().gridArray[i].get();
        const bool isUsed = used.contains(cell.name());
        EXPECT_EQ(cell.activeSelf(), isUsed) << cell.name();
        EXPECT_EQ(cellText(i), "") << cell.name();
        // Colour is checked on the used cells alone; a hidden cell has to be inactive and without
        // text, but its look is left open.
        if (isUsed) {
            EXPECT_EQ(cell.getComponent<engine::Image>()->color.a, 1.0f) << cell.name();
            EXPECT_EQ(cell.child(0).getComponent<engine::TextLabel>()->color,
                      (engine::Color{0, 0, 0, 1}));
        }
    }
    EXPECT_FALSE(game().grid().isFull());
}

TEST_F(Startup, GridSlidesInFromTheLeftToItsPlace) {
    startLevel(kCatAct);
    // The holder starts nine units left of the place the grid's fit gave it.
    const float started = positionOf("BlocksPAllet").x;
    hw.stepSeconds(0.5f);
    const float halfway = positionOf("BlocksPAllet").x;
    // 1.1 s after the start the slide should be over. The place read here counts as home, and the
    // last check, 0.5 s later, proves that the holder had indeed stopped by now.
    hw.stepSeconds(0.6f);
    const float home = positionOf("BlocksPAllet").x;
    // The start may lie between 9 and 8 units left of home, which leaves room for up to one unit
    // of movement before the first reading. The 1e-4 covers float rounding.
    EXPECT_GE(started, home - 9.0f - 1e-4f);
    EXPECT_LT(started, home - 8.0f);
    EXPECT_GT(halfway, started);
    EXPECT_LT(halfway, home);
    hw.stepSeconds(0.5f);
    EXPECT_NEAR(positionOf("BlocksPAllet").x, home, 1e-5f) << "at rest";
}

struct WheelCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of its raw bytes.
    friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int level;
    // Slot numbers joined by underscores in tile order: "7_8_2" puts BLOCK_1 on B_7, BLOCK_2 on
    // B_8 and BLOCK_3 on B_2. The set holds all layouts allowed for the level's tile count.
    std::set<std::string> layouts;
};

class Wheel : public Startup, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, TilesStandOnTheLayoutForTheirCount) {
    const WheelCase& c = GetParam();
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // Seeded before the load, because the layout is picked while the screen starts. Fixed
        // seeds 1 to 24 keep the picks the same from run to run.
        hw.random.seed(seed);
        startLevel(c.level);
        std::string layout;
        for (const std::string& s : world().session<PuzzleSession>().layoutSlots) layout += (layout.empty() ? "" : "_") + s;
        ASSERT_TRUE(c.layouts.contains(layout)) << layout;
        seen.insert(layout);
        // Both lists are indexed by the same k below, so unequal sizes must end the test here.
        ASSERT_EQ(world().session<PuzzleSession>().wheelTiles.size(), world().session<PuzzleSession>().layoutSlots.size());
        for (std::size_t k = 0; k < world().session<PuzzleSession>().layoutSlots.size(); ++k) {
            const std::string tile = "BLOCK_" + std::to_string(k + 1);
            EXPECT_EQ(world().session<PuzzleSession>().wheelTiles[k].get().name(), tile);
            expectSame(positionOf(tile), positionOf("B_" + world().session<PuzzleSession>().layoutSlots[k]), tile);
        }
    }
    EXPECT_EQ(seen, c.layouts);  // with two layouts, both come up
}

// Tiles stand at equal angles round the wheel's centre for every layout of their count, and
// they stand upright again once a shuffle has turned the wheel.
TEST_P(Wheel, TilesStandAtEqualAnglesAndUprightBeforeAndAfterAShuffle) {
    const WheelCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        hw.random.seed(seed);
        startLevel(c.level);
        const engine::Vec3 centre = positionOf("Wheel");
        const std::size_t n = world().session<PuzzleSession>().wheelTiles.size();
        // Before and after a shuffle, whose spin ends with every letter upright again.
        for (const char* when : {"at the start", "after a shuffle"}) {
            SCOPED_TRACE(when);
            const std::vector<engine::Vec3> places = tilePlaces();
            for (std::size_t k = 0; k < n; ++k) {
                const engine::Vec3 p = places.at(k);
                // The modulo pairs the last tile with the first, so the gaps close the full
                // circle: with four tiles, index 3 is compared with index 0.
                const engine::Vec3 q = places.at((k + 1) % n);
                // With x passed before y, atan2 measures from straight up and grows to the right:
                // a tile at the top gives 0, one at the right 90. From a tile at 120 to one at
                // -120 the difference is -240, and adding 360 gives the true gap of 120.
                float gap = (std::atan2(q.x - centre.x, q.y - centre.y) - std::atan2(p.x - centre.x, p.y - centre.y)) *
                            180.0f / engine::kPi;
                while (gap < 0) gap += 360;  // clockwise from the top, as the layouts run
                EXPECT_NEAR(gap, 360.0f / static_cast<float>(n), 0.5f) << "after tile " << k + 1;
                EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), std::hypot(q.x - centre.x, q.y - centre.y),
                            1e-3f)
                    << "one ring";
                // The inner fmod keeps the sign, so 360 is added and fmod taken again to land in 0
                // to 360: -30 becomes 330.
                const float r = std::fmod(std::fmod(world().session<PuzzleSession>().wheelTiles.at(k).get().rotation(), 360.0f) + 360.0f,
                                          360.0f);
                // Takes the shorter way round to upright, so 359.995 counts as 0.005 off and not
                // as nearly a full turn.
                EXPECT_NEAR(std::min(r, 360.0f - r), 0.0f, 1e-2f) << "tile " << k + 1 << " upright";
            }
            // Runs in both passes: the first tap leads to the places the second pass measures, and
            // the second turns the wheel on from there. The 36 steps below must outlast the spin,
            // or the second pass would measure moving tiles.
            hw.tap(game().shuffleBtn.get().name());
            // Every frame of the spin, each tile's letter is drawn level.
            for (int frame = 0; frame < 36; ++frame) {
                hw.step();
                std::size_t letters = 0;
                // Reads what is drawn, not the objects' own rotation. Items that are no text, or
                // belong to an object not named Letter, are skipped.
                for (const engine::DrawItem& item : hw.drawList().items) {
                    const auto* text = std::get_if<engine::DrawText>(&item.shape);
                    if (text == nullptr || item.object != "Letter") continue;
                    ++letters;
                    const float r = std::fmod(std::fmod(text->rotation, 360.0f) + 360.0f, 360.0f);
                    EXPECT_NEAR(std::min(r, 360.0f - r), 0.0f, 1e-2f) << "frame " << frame << " " << text->text;
                }
                // Without this count, a frame that draws no letters would pass, as the rotation
                // check above would not run at all.
                EXPECT_EQ(letters, n) << "frame " << frame;
            }
        }
    }
}

// One level for each wheel size from 3 to 6. Three letters have two allowed layouts, the other
// sizes one, so a new layout must be added here as well.
INSTANTIATE_TEST_SUITE_P(
    Counts, Wheel,
    ::testing::Values(WheelCase{"Three", kCatAct, {"1_5_6", "7_8_2"}},
                      WheelCase{"Four", kStop, {"1_2_3_4"}},
                      WheelCase{"Five", kPlane, {"1_9_10_11_12"}},
                      WheelCase{"Six", kStream, {"1_2_14_13_15_16"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Startup, EveryLetterStandsOnOneTileInUpperCase) {
    startLevel(kBook);
    // Sorted because the order of the letters round the wheel is not what is tested; the two O's
    // must still both appear.
    Strings letters = tileLetters();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (Strings{"B", "K", "O", "O"}));

    startLevel(kCatAct);
    // Lower-case letters are put straight into the loaded level. The screen is then loaded by
    // itself, since startLevel would read the level file again.
    state::LoadedLevel::of(world()).wheelLetters = {"c", "a", "t"};
    hw.load("MainGamePlay");
    letters = tileLetters();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (Strings{"A", "C", "T"}));
}

TEST_F(Startup, TilesAreMadeFromTheTemplate) {
    startLevel(kStream);
    ASSERT_EQ(world().session<PuzzleSession>().wheelTiles.size(), 6u);
    // The swipe line must know the same tiles in the same order as the session.
    EXPECT_EQ(line().buttons, world().session<PuzzleSession>().wheelTiles);
    for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) {
        engine::GameObject& tile = t.get();
        EXPECT_NE(tile.getComponent<WheelTile>(), nullptr) << tile.name();
        const auto* canvas = tile.child(0).getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingLayer, "TopMost");
        EXPECT_EQ(tile.parent(), game().tileParent);
    }
}

TEST_F(Startup, WithoutALevelTheWheelShowsCatAndEveryWordIsWrong) {
    // No level is read here, so the setting that readLevel would otherwise supply is made by hand.
    hw.store.setString("Sfx", "On");
    hw.load("MainGamePlay");
    Strings letters = tileLetters();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (Strings{"A", "C", "T"}));
    EXPECT_TRUE(game().grid().allVisibleGrids.empty());
    EXPECT_TRUE(world().session<PuzzleSession>().answersLeft.empty());
    // The wheel can spell CAT, but with no answers left to match it, the line turns red.
    spell("CAT");
    EXPECT_EQ(lineColour(), kRed);
}

TEST_F(Startup, AWheelOfAnotherSizeIsRefusedBeforeAnyTileIsMade) {
    // The refusal is logged as an error, which TearDown would otherwise count as a failure.
    expectErrors();
    hw.resources().setText("levels", levelFile());
    state::LoadedLevel::of(world()).wheelLetters = {"A", "B", "C", "D", "E", "F", "G"};
    hw.load("MainGamePlay");
    EXPECT_TRUE(hw.logContains("the wheel holds 3 to 6 letters; this level has 7"));
    // BLOCK_1 is the first tile's name, so an empty reference here shows that the refusal came
    // before the first tile.
    EXPECT_EQ(world().find("BLOCK_1"), engine::ObjectRef{});
    EXPECT_TRUE(world().session<PuzzleSession>().wheelTiles.empty());
}

struct ShuffleCase {
    friend void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int level;
};

class Shuffling : public Startup, public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(Shuffling, EachPressTurnsTheWheelOnePlaceAndAFullTurnComesHome) {
    startLevel(GetParam().level);
    const std::vector<engine::Vec3> home = tilePlaces();
    const Strings letters = tileLetters();
    const std::size_t n = home.size();
    const std::string button = game().shuffleBtn.get().name();

    hw.tap(button);
    EXPECT_EQ(sounds(), Strings{"shuffle2"});
    EXPECT_EQ(input(), InputState::Off);
    // The two waits bracket the end of the spin: input is still off at 0.45 s and back at 0.55 s
    // after the tap.
    hw.stepSeconds(0.45f);
    EXPECT_EQ(input(), InputState::Off);
    hw.stepSeconds(0.1f);
    EXPECT_EQ(input(), InputState::On);
    const std::vector<engine::Vec3> once = tilePlaces();
    // One press moves a tile to the place of the tile before it. With three tiles, tile 1 (i = 0)
    // lands on home[2] and tile 2 on home[0].
    for (std::size_t i = 0; i < n; ++i)
        expectSame(once[i], home[(i + n - 1) % n], "tile " + std::to_string(i + 1));
    // The letters are read in tile order, so equality means that they travelled with their tiles
    // and were not dealt anew.
    EXPECT_EQ(tileLetters(), letters);

    // Counts from 1 because one press is already done: three tiles need two more to come home. The
    // 0.6 s wait lets one spin end before the next tap, which would otherwise be ignored.
    for (std::size_t press = 1; press < n; ++press) {
        hw.tap(button);
        hw.stepSeconds(0.6f);
    }
    const std::vector<engine::Vec3> around = tilePlaces();
    for (std::size_t i = 0; i < n; ++i) expectSame(around[i], home[i], "tile " + std::to_string(i + 1));
    // fmod takes whole turns away, so a tile left at 360 or -360 counts as being back at 0.
    for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles)
        EXPECT_NEAR(std::fmod(t.get().localRotation(), 360.0f), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Counts, Shuffling,
                         ::testing::Values(ShuffleCase{"Three", kCatAct}, ShuffleCase{"Four", kStop},
                                           ShuffleCase{"Five", kPlane}, ShuffleCase{"Six", kStream}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Startup, NothingReactsDuringAShuffle) {
    startLevel(kCatAct);
    hw.tap(game().shuffleBtn.get().name());
    // Drops the first shuffle's own sound, so that the empty list checked below speaks for the
    // later taps alone.
    hw.audio.events.clear();
    hw.stepSeconds(0.1f);
    press(tileWith('C'));
    EXPECT_FALSE(game().isDragging);
    release();
    hw.tap(game().shuffleBtn.get().name());
    hw.tap(game().backBtn.get().name());
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(hw.logContains("load screen levels"));
}

TEST_F(Startup, AShuffleRightAfterAnAnswerKeepsInputOffUntilTheTilesLand) {
    startLevel(kCatAct);
    spell("CAT");
    hw.stepSeconds(0.22f);  // the display is back and input with it; the line clears at 0.3 s
    // A tap while input is off would do nothing, and the checks after it would then say nothing
    // about the shuffle.
    ASSERT_EQ(input(), InputState::On);
    hw.tap(game().shuffleBtn.get().name());
    hw.stepSeconds(0.2f);  // the answer's delayed line clear has run meanwhile
    EXPECT_TRUE(line().points.empty());
    // The line clear that CAT left behind runs during the spin and must not switch input back on
    // early.
    EXPECT_EQ(input(), InputState::Off);
    // Brings the time since the tap to 0.55 s, when the spin has ended.
    hw.stepSeconds(0.35f);
    EXPECT_EQ(input(), InputState::On);
}

TEST_F(Startup, TheResetSequenceEmptiesThePuzzle) {
    startLevel(kCatAct);
    spell("CAT");
    spell("AT");
    // A copy, because the reset empties the session's list while the tiles' areas still have to be
    // checked afterwards.
    const std::vector<engine::ObjectRef> tiles = world().session<PuzzleSession>().wheelTiles;
    game().resetWholeGame();
    // The wheel's letters outlast the reset, unlike the level's grid, answer positions and extra
    // words.
    EXPECT_EQ(state::LoadedLevel::of(world()).wheelLetters, (Strings{"C", "A", "T"}));
    EXPECT_TRUE(state::LoadedLevel::of(world()).gridMatrix.empty());
    EXPECT_TRUE(state::LoadedLevel::of(world()).ansPos.empty());
    EXPECT_TRUE(state::LoadedLevel::of(world()).extraWords.empty());
    EXPECT_TRUE(world().session<PuzzleSession>().answersLeft.empty());
    EXPECT_TRUE(world().session<PuzzleSession>().wheelTiles.empty());
    EXPECT_TRUE(world().session<PuzzleSession>().layoutSlots.empty());
    EXPECT_TRUE(game().doneWordsArray.empty());
    EXPECT_TRUE(game().doneExtraWords.empty());
    // This flag stays on although the touch areas are switched off; the two are separate, so
    // neither can stand in for the other.
    EXPECT_TRUE(world().session<PuzzleSession>().tileInputOn);
    // Input is off: the tiles' areas and the buttons; the tiles themselves go with the screen.
    for (const engine::ObjectRef& t : tiles) {
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->getComponent<engine::CircleArea>()->enabled);
        EXPECT_FALSE(t->child(1).getComponent<engine::CircleArea>()->enabled);
    }
    // input() walks the session's wheelTiles, which is empty by now, so this covers the buttons
    // alone. That is why the loop above checks the tiles' areas itself.
    EXPECT_EQ(input(), InputState::Off);
}

}  // namespace
}  // namespace puzzle_test
