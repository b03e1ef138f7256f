// The puzzle screen's design (assets/screens/MainGamePlay.xml) in the headless world: it loads
// cleanly, its grid and wheel have the shape the puzzle code relies on, and its layers and
// layout keep the letters readable and everything on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "levels/LevelOpener.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "progress/SavedKeys.h"
#include "state/CategoryChoice.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/support/DesignRect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using testing_support::kDesignPerUnit;
using testing_support::kHalfHeight;
using testing_support::kHalfWidth;
using testing_support::Rect;
using testing_support::overlap;
using testing_support::worldRect;

// Degrees clockwise from the top of the screen, in [0, 360).
float clockAngle(engine::Vec2 fromCentre) {
    const float a = std::atan2(fromCentre.x, fromCentre.y) * 180.0f / engine::kPi;
    return a < 0 ? a + 360 : a;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// A small crossword for the letters of each wheel size: (letters, grid tokens by cell name).
struct TestLevel {
    std::vector<std::string> letters;
    std::vector<std::pair<std::string, std::string>> cells;
    std::vector<std::string> answers;
};

TestLevel levelOfSize(std::size_t n) {
    switch (n) {
        case 3: return {{"C", "A", "T"}, {{"r3c2", "C"}, {"r3c3", "A"}, {"r3c4", "T"}, {"r4c3", "C"}, {"r5c3", "T"}},
                        {"CAT#r3c2,r3c3,r3c4", "ACT#r3c3,r4c3,r5c3"}};
        case 4: return {{"S", "T", "O", "P"}, {{"r2c2", "S"}, {"r2c3", "T"}, {"r2c4", "O"}, {"r2c5", "P"}, {"r3c4", "P"}, {"r4c4", "T"}},
                        {"STOP#r2c2,r2c3,r2c4,r2c5", "OPT#r2c4,r3c4,r4c4"}};
        case 5: return {{"P", "L", "A", "N", "E"}, {{"r3c1", "P"}, {"r3c2", "L"}, {"r3c3", "A"}, {"r3c4", "N"}, {"r3c5", "E"}, {"r4c3", "P"}, {"r5c3", "E"}},
                        {"PLANE#r3c1,r3c2,r3c3,r3c4,r3c5", "APE#r3c3,r4c3,r5c3"}};
        default: return {{"S", "T", "R", "E", "A", "M"}, {{"r0c0", "S"}, {"r0c1", "T"}, {"r0c2", "R"}, {"r0c3", "E"}, {"r0c4", "A"}, {"r0c5", "M"},
                                                       {"r1c3", "A"}, {"r2c3", "R"}, {"r7c7", "X"}},
                         {"STREAM#r0c0,r0c1,r0c2,r0c3,r0c4,r0c5", "EAR#r0c3,r1c3,r2c3"}};
    }
}

class MainGamePlayDesign : public ::testing::Test {
protected:
    testing_support::HeadlessWorld hw;

    engine::World& world() { return hw.world(); }
    PuzzleController& game() { return PuzzleController::of(hw.world()).get("controller"); }
    engine::GameObject& object(const std::string& name) { return world().find(name).get(name); }

    // Puts a level into the puzzle's lists, as the level reader does, and starts the screen.
    void startWith(const TestLevel& level) {
        state::LoadedLevel::of(hw.world()).wheelLetters = level.letters;
        state::LoadedLevel::of(hw.world()).gridMatrix.assign(64, "~");
        for (const auto& [cell, token] : level.cells) {
            const int r = cell.at(1) - '0';
            const int c = cell.at(3) - '0';
            state::LoadedLevel::of(hw.world()).gridMatrix.at(static_cast<std::size_t>(r * 8 + c)) = token;
        }
        state::LoadedLevel::of(hw.world()).ansPos = level.answers;
        state::LoadedLevel::of(hw.world()).extraWords = {""};
        state::LevelChoice::of(hw.world()).levelNumber = 1;
        hw.load("MainGamePlay");
    }

    // Errors that handlers raise are logged as "where: message".
    void expectNoErrorLogged() {
        for (const std::string& line : hw.log.lines())
            EXPECT_EQ(line.find(": "), std::string::npos) << "logged: " << line;
    }

    engine::Vec2 wheelCentre() { return object("B_1").parent().get("wheel").position().xy(); }
};

// The design builds and plays its start-up without an error, with the game's defaults (no
// level loaded yet) and with a level read from the shipped level file.
TEST_F(MainGamePlayDesign, LoadsAndStartsWithoutErrors) {
    hw.load("MainGamePlay");
    hw.stepSeconds(1.5f);
    expectNoErrorLogged();
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(world().session<PuzzleSession>().wheelTiles.size(), 3u);

    engine::GameObject& reader = world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    LevelFile::loadLevel(world(), 1, 1);
    const std::size_t letters = state::LoadedLevel::of(world()).wheelLetters.size();
    hw.load("MainGamePlay");
    hw.stepSeconds(1.5f);
    expectNoErrorLogged();
    EXPECT_EQ(world().session<PuzzleSession>().wheelTiles.size(), letters);
    EXPECT_FALSE(game().grid().allVisibleGrids.empty());
    EXPECT_EQ(game().levelTxt.get().text, "Word Baby\u00A0\u00B7\u00A01") << "the top bar names the category with the level";
}

TEST_F(MainGamePlayDesign, GridHasSixtyFourCellsRowByRowInAnEvenCrosswordLayout) {
    startWith(levelOfSize(6));
    hw.stepSeconds(1.5f);  // the holder has slid in
    const std::vector<engine::ObjectRef>& cells = game().gridArray;
    ASSERT_EQ(cells.size(), 64u);
    const engine::GameObject& holder = object("BlocksPAllet");
    EXPECT_GT(holder.position().y, 0.0f) << "the grid is centred in the upper half";
    const engine::Vec3 first = object("r0c0").position();
    const engine::Vec3 last = object("r7c7").position();
    const float pitchX = (last.x - first.x) / 7;
    const float pitchY = (first.y - last.y) / 7;
    EXPECT_NEAR(pitchX, pitchY, 1e-4f) << "square cells";
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
            SCOPED_TRACE(name);
            // Hidden cells are inactive, so look the cell up through the list, not by name.
            const engine::GameObject& cell = cells.at(static_cast<std::size_t>(r * 8 + c)).get(name);
            EXPECT_EQ(cell.name(), name);
            EXPECT_EQ(cell.parent().get().name(), holder.name());
            ASSERT_NE(cell.getComponent<engine::Image>(), nullptr);
            ASSERT_GE(cell.childCount(), 1u);
            const engine::TextLabel* label = cell.child(0).getComponent<engine::TextLabel>();
            ASSERT_NE(label, nullptr);
            // Letters at least 64 design pixels are drawn bold.
            EXPECT_GE(label->fontSize * cell.child(0).lossyScale().y * kDesignPerUnit, 64.0f - 1e-3f);
            const engine::Vec3 p = cell.position();
            EXPECT_NEAR(p.x, first.x + static_cast<float>(c) * pitchX, 1e-3f);
            EXPECT_NEAR(p.y, first.y - static_cast<float>(r) * pitchY, 1e-3f);
            const Rect box = worldRect(cell);
            EXPECT_LT(box.right - box.left, pitchX) << "a gap between neighbours";
            EXPECT_GE((box.right - box.left) * kDesignPerUnit, 90.0f) << "big enough for legible letters";
            EXPECT_LE(box.top, kHalfHeight);
            EXPECT_GE(box.bottom, -kHalfHeight);
            EXPECT_GE(box.left, -kHalfWidth);
            EXPECT_LE(box.right, kHalfWidth);
        }
    }
    // Used cells are drawn at full opacity; cells the level leaves out are inactive.
    EXPECT_EQ(game().grid().allVisibleGrids.size(), 9u);
    EXPECT_FALSE(cells.at(8).get().activeSelf()) << "r1c0 is not used";
    EXPECT_EQ(object("r7c7").getComponent<engine::Image>()->color.a, 1.0f);
}

TEST_F(MainGamePlayDesign, SixteenSlotMarkersTaggedPointsOnTheWheel) {
    hw.load("MainGamePlay");
    const std::vector<engine::ObjectRef> points = world().findAllWithTag("Points");
    ASSERT_EQ(points.size(), 16u);
    std::set<std::string> names;
    for (const engine::ObjectRef& p : points) {
        names.insert(p.get().name());
        EXPECT_EQ(p.get().parent().get().name(), "Wheel") << p.get().name();
    }
    for (int s = 1; s <= 16; ++s) EXPECT_TRUE(names.contains("B_" + std::to_string(s))) << s;
    EXPECT_EQ(game().wheel().totalPoints, 16);
    EXPECT_LT(wheelCentre().y, 0.0f) << "the wheel sits in the lower half";
}

// Each layout of the wheel is a ring round the wheel's centre: one radius, tiles in clockwise
// order of k (so a shuffle turns the wheel by one place), gaps close to 360 / n. Where a
// marker serves two layouts the ring is allowed to sit off the even positions a little.
TEST_F(MainGamePlayDesign, EveryLayoutIsAnEvenlySpacedClockwiseRing) {
    hw.load("MainGamePlay");
    const engine::Vec2 centre = wheelCentre();
    std::vector<std::string> layouts;
    for (const auto* list : {&game().wheel().layouts3, &game().wheel().layouts4, &game().wheel().layouts5, &game().wheel().layouts6})
        layouts.insert(layouts.end(), list->begin(), list->end());
    ASSERT_EQ(layouts.size(), 5u);
    float radius = -1;
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        const std::vector<std::string> slots = split(layout, '_');
        const std::size_t n = slots.size();
        const float even = 360.0f / static_cast<float>(n);
        std::vector<float> angles;
        for (const std::string& s : slots) {
            const engine::Vec2 d = object("B_" + s).position().xy() - centre;
            if (radius < 0) radius = d.length();
            EXPECT_NEAR(d.length(), radius, 1.0f / kDesignPerUnit) << "B_" << s;
            angles.push_back(clockAngle(d));
        }
        // Best-fitting even ring: the mean offset of each tile from k * even.
        float sumSin = 0;
        float sumCos = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const float off = (angles[k] - static_cast<float>(k) * even) * engine::kPi / 180.0f;
            sumSin += std::sin(off);
            sumCos += std::cos(off);
        }
        const float turn = std::atan2(sumSin, sumCos) * 180.0f / engine::kPi;
        for (std::size_t k = 0; k < n; ++k) {
            float gap = angles[(k + 1) % n] - angles[k];
            if (gap < 0) gap += 360;
            EXPECT_NEAR(gap, even, 20.0f) << "clockwise step from tile " << k + 1;
            float dev = angles[k] - (turn + static_cast<float>(k) * even);
            dev = std::remainder(dev, 360.0f);
            EXPECT_LE(std::fabs(dev), 8.0f) << "tile " << k + 1 << " off the even ring";
        }
    }
    EXPECT_GT(radius, 0.0f);
}

// Tiles never touch one another and stay on the wheel's disc, for every wheel size.
TEST_F(MainGamePlayDesign, TilesStandApartOnTheWheelForEverySize) {
    for (std::size_t n = 3; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " letters");
        for (int run = 0; run < 4; ++run) {  // both 3-letter layouts come up in a few runs
            startWith(levelOfSize(n));
            const std::vector<engine::ObjectRef>& tiles = world().session<PuzzleSession>().wheelTiles;
            ASSERT_EQ(tiles.size(), n);
            const Rect wheel = worldRect(object("Wheel"));
            const engine::Vec2 centre = wheelCentre();
            for (std::size_t i = 0; i < n; ++i) {
                const Rect a = worldRect(tiles[i].get());
                const float ra = (a.right - a.left) / 2;
                const engine::Vec2 pa = tiles[i].get().position().xy();
                EXPECT_LE((pa - centre).length() + ra, (wheel.right - wheel.left) / 2) << "on the disc";
                for (std::size_t j = i + 1; j < n; ++j) {
                    const engine::Vec2 pb = tiles[j].get().position().xy();
                    EXPECT_GT((pa - pb).length(), 2 * ra + 20.0f / kDesignPerUnit)
                        << tiles[i].get().name() << " and " << tiles[j].get().name();
                }
            }
        }
    }
}

// Drawing order: tile circles, then the line, then the letters; panels above them all.
TEST_F(MainGamePlayDesign, SortingLayersPutTheLineUnderTheTilesAndTheirLetters) {
    startWith(levelOfSize(4));
    EXPECT_EQ(world().sortingLayers(), (std::vector<std::string>{"Default", "ClineP", "TopMost"}));
    const int clineP = world().sortingLayerIndex("ClineP");
    const int topMost = world().sortingLayerIndex("TopMost");

    const engine::GameObject& workspace = object("CLine_WorkSpace");
    const engine::LineDrawer* line = workspace.getComponent<engine::LineDrawer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->sortingLayer, "ClineP");
    ASSERT_TRUE(line->material);
    EXPECT_EQ(line->material->name, "LineMat");
    const engine::GameObject& firstPoint = object("FirstPoint");
    EXPECT_EQ(firstPoint.tag(), "ClineP");
    EXPECT_EQ(firstPoint.parent().get().name(), "CLine_WorkSpace");
    // The line is as wide as a stroke through the letters, well under a tile's width.
    const float tileWidth = worldRect(world().session<PuzzleSession>().wheelTiles.at(0).get()).right -
                            worldRect(world().session<PuzzleSession>().wheelTiles.at(0).get()).left;
    EXPECT_GT(line->width, tileWidth / 20);
    EXPECT_LT(line->width, tileWidth / 5);

    for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) {
        const engine::SortKey circle = engine::sortKeyOf(t.get());
        const engine::SortKey letter = engine::sortKeyOf(t.get().child(0));
        // The line runs from tile to tile under the discs, so a long word never covers them.
        EXPECT_EQ(circle.layer, clineP) << t.get().name();
        EXPECT_GT(circle.order, line->sortingOrder) << t.get().name();
        EXPECT_EQ(letter.layer, topMost) << t.get().name();
    }
    const PuzzleHud& display = PuzzleHud::of(world()).get("display");
    for (const engine::ObjectRef& panel : {game().notEnoughCoinsPanel, display.settingsPanel,
                                           display.watchAdDialog, display.nextLevelPopUp}) {
        const engine::GameObject& p = panel.get("panel");
        SCOPED_TRACE(p.name());
        const engine::Canvas* canvas = p.getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingLayer, "TopMost");
        EXPECT_GT(canvas->sortingOrder, 0) << "above the tile letters";
        EXPECT_FALSE(p.activeSelf()) << "hidden until something shows it";
    }
}

// Nothing is drawn off the screen, and the pieces of the screen do not overlap.
TEST_F(MainGamePlayDesign, EverythingIsOnScreenAndThePartsDoNotOverlap) {
    startWith(levelOfSize(6));
    game().praisePanel.get().setActive(true);
    hw.stepSeconds(1.5f);
    const float eps = 1e-3f;
    for (const engine::DrawItem& item : hw.drawList().items) {
        SCOPED_TRACE(item.object);
        engine::Vec2 c{};
        engine::Vec2 s{};
        if (const auto* q = std::get_if<engine::DrawQuad>(&item.shape)) {
            c = q->center;
            s = q->size;
        } else if (const auto* t = std::get_if<engine::DrawText>(&item.shape)) {
            c = t->center;
            s = t->size;
        } else {
            continue;
        }
        EXPECT_GE(c.x - s.x / 2, -kHalfWidth - eps);
        EXPECT_LE(c.x + s.x / 2, kHalfWidth + eps);
        EXPECT_GE(c.y - s.y / 2, -kHalfHeight - eps);
        EXPECT_LE(c.y + s.y / 2, kHalfHeight + eps);
    }
    // The grid's holder grows to fit the level; its tap area covers the used cells.
    const std::vector<std::string> parts{"backBtn",  "SettingsBtn", "LevelText", "CoinCounter",
                                         "WordTaps", "Appreciation", "MakeWord", "Wheel",
                                         "ShuffleBtn", "HintBtn", "WordHintBtn", "extra"};
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(worldRect(object(parts[i])), worldRect(object(parts[j]))))
                << parts[i] << " and " << parts[j];
}

}  // namespace

namespace {

// The grid as it stands now: its used cells' box, centred on the screen's middle line, clear
// of the top bar and the swiped word (with its praise pill), filling the room between them
// (up to the largest cell). With `tapArea`, also the meaning card's tap area covers that box.
void expectGridFitted(testing_support::HeadlessWorld& run, bool tapArea = false) {
    constexpr float kMaxCell = 220.0f / kDesignPerUnit;   // the grid's largest cell
    constexpr float kMargin = 24.0f / kDesignPerUnit;     // room left on each side
    engine::World& w = run.world();
    const PuzzleController& g = PuzzleController::of(w).get("controller");
    ASSERT_FALSE(g.grid().allVisibleGrids.empty());
    Rect box = worldRect(g.grid().allVisibleGrids.front().get());
    float cell = 0;
    for (const engine::ObjectRef& ref : g.grid().allVisibleGrids) {
        const Rect r = worldRect(ref.get());
        box = {std::min(box.left, r.left), std::max(box.right, r.right),
               std::min(box.bottom, r.bottom), std::max(box.top, r.top)};
        cell = r.right - r.left;
    }
    const Rect bar = worldRect(w.find("TopBar").get("TopBar"));
    // Below the grid: the swiped word and the praise pill over it.
    const Rect word = worldRect(w.find("MakeWord").get("MakeWord"));
    const Rect praise = worldRect(g.praisePanel.get("Appreciation"));
    const float floor = std::max(word.top, praise.top);
    EXPECT_NEAR((box.left + box.right) / 2, 0.0f, 1e-3f) << "centred on the screen";
    EXPECT_LE(box.top, bar.bottom + 1e-4f);
    EXPECT_GE(box.bottom, floor - 1e-4f);
    EXPECT_LE(cell, kMaxCell + 1e-4f);
    // Either the cells are as big as they get, or the box meets the room's width or height.
    const float roomW = (bar.right - bar.left) - 2 * kMargin;
    const float roomH = (bar.bottom - floor) - 2 * kMargin;
    const bool fills = std::fabs((box.right - box.left) - roomW) < 1e-3f ||
                       std::fabs((box.top - box.bottom) - roomH) < 1e-3f;
    EXPECT_TRUE(fills || cell > kMaxCell - 1e-4f)
        << "box " << box.right - box.left << " x " << box.top - box.bottom << " in room " << roomW << " x " << roomH;
    if (tapArea) {
        // The used cells and the reach that makes a cell a 144 px tap, within the top bar's
        // bottom, the swiped word's top and the bar's sides.
        const float pad = std::max(0.0f, 72.0f / kDesignPerUnit - cell / 2);
        const Rect taps = worldRect(w.find("WordTaps").get("WordTaps"));
        EXPECT_NEAR(taps.left, std::max(box.left - pad, bar.left), 1e-3f);
        EXPECT_NEAR(taps.right, std::min(box.right + pad, bar.right), 1e-3f);
        EXPECT_NEAR(taps.bottom, std::max(box.bottom - pad, floor), 1e-3f);
        EXPECT_NEAR(taps.top, std::min(box.top + pad, bar.bottom), 1e-3f);
    }
}

// The camera's view of a window that shows this much more than the design's frame, above and
// below, and at the sides.
void showWindow(engine::World& w, float extraRows, float extraColumns) {
    w.camera().setVisibleArea({-extraColumns, -extraRows}, {1080 + extraColumns, 1920 + extraRows});
}

void loadShippedLevel(testing_support::HeadlessWorld& run, int cat, int lvl) {
    engine::GameObject& reader = run.world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = run.resources().text("levels");
    LevelFile::loadLevel(run.world(), cat, lvl);
    run.load("MainGamePlay");
}

constexpr float kTallRows = 200;      // a phone taller than 9:16
constexpr float kWideColumns = 1156;  // a landscape window

}  // namespace

// Levels of the shipped file, small and large, on the design's window, a taller and a wider one: once
// the grid has slid in, its used cells are centred on the screen's middle line, keep clear of
// the top bar and the swiped word (with its praise pill), and fill the room between them (up
// to the largest cell).
TEST(MainGamePlayGrid, FillsTheRoomBetweenTopBarAndWordCentred) {
    struct Case {
        int cat, lvl;
        float extraRows;     // screen pixels the window shows above and below the design
        float extraColumns = 0;  // and at its sides, as a landscape window does
    };
    for (const Case& c : {Case{1, 1, 0}, Case{21, 85, 0}, Case{20, 109, 0}, Case{1, 1, kTallRows},
                          Case{20, 109, kTallRows}, Case{3, 10, 0, kWideColumns}, Case{20, 109, 0, kWideColumns}}) {
        SCOPED_TRACE(std::to_string(c.cat) + "-" + std::to_string(c.lvl) + " +" + std::to_string(c.extraRows) + " wide " +
                     std::to_string(c.extraColumns));
        testing_support::HeadlessWorld run;
        showWindow(run.world(), c.extraRows, c.extraColumns);
        loadShippedLevel(run, c.cat, c.lvl);
        run.stepSeconds(1.5f);
        expectGridFitted(run);
    }
}

// A window that changes shape in the middle of a level (a resize, a phone turned): after the
// next frame the grid fills the new room, its tap area with it, without sliding in again; on
// a still window nothing moves, so the screen can rest.
TEST(MainGamePlayGrid, RefitsWhenTheWindowChangesShape) {
    for (const auto& [cat, lvl] : {std::pair{1, 1}, std::pair{20, 109}}) {
        SCOPED_TRACE(std::to_string(cat) + "-" + std::to_string(lvl));
        testing_support::HeadlessWorld run;
        engine::World& w = run.world();
        showWindow(w, kTallRows, 0);
        loadShippedLevel(run, cat, lvl);
        run.stepSeconds(1.5f);
        const struct {
            const char* shape;
            float rows, columns;
        } shapes[] = {{"tall", kTallRows, 0}, {"wide", 0, kWideColumns}, {"tall again", kTallRows, 0},
                      {"the design's", 0, 0}};
        for (const auto& shape : shapes) {
            SCOPED_TRACE(shape.shape);
            showWindow(w, shape.rows, shape.columns);
            run.step();
            expectGridFitted(run, true);
            EXPECT_FALSE(w.animating()) << "no slide-in again";
            const engine::GameObject& holder = w.find("BlocksPAllet").get();
            const engine::Vec3 at = holder.position();
            const engine::Vec2 scale = holder.localScale();
            run.step(10);
            EXPECT_EQ(holder.position(), at) << "refitted once per change";
            EXPECT_EQ(holder.localScale(), scale);
            EXPECT_FALSE(w.animating());
        }
    }
}

// The window changes shape while the grid slides in: the slide goes on and ends on the new
// fitted place.
TEST(MainGamePlayGrid, ASlideUnderWayEndsOnTheNewPlace) {
    for (const auto& [from, to] : {std::pair{0.0f, kWideColumns}, std::pair{kWideColumns, 0.0f}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " extra columns");
        testing_support::HeadlessWorld run;
        engine::World& w = run.world();
        showWindow(w, kTallRows, from);
        loadShippedLevel(run, 20, 109);
        run.stepSeconds(0.3f);
        const engine::GameObject& holder = w.find("BlocksPAllet").get();
        const float before = holder.position().x;
        showWindow(w, 0, to);
        run.step();
        ASSERT_TRUE(w.animating()) << "still sliding";
        EXPECT_GT(holder.position().x, before) << "the slide goes on from where it was";
        run.stepSeconds(1.0f);
        EXPECT_FALSE(w.animating());
        expectGridFitted(run, true);
    }
}

// A banner's room that comes over a quarter second (the camera's eased bottom inset): the
// grid shrinks and rises with the swiped word frame by frame, its cells clear of the word
// all along, and ends fitted to the smaller room; when the room goes it ends fitted as
// before the banner came. Then nothing moves.
TEST(MainGamePlayGrid, FollowsABannersRoomAsItComesAndGoes) {
    for (const float extraColumns : {0.0f, kWideColumns}) {
        SCOPED_TRACE("extra columns " + std::to_string(extraColumns));
        testing_support::HeadlessWorld run;
        engine::World& w = run.world();
        showWindow(w, 0, extraColumns);
        loadShippedLevel(run, 20, 109);
        run.stepSeconds(1.5f);
        const engine::GameObject& holder = w.find("BlocksPAllet").get();
        const engine::Vec3 restAt = holder.position();
        const engine::Vec2 restScale = holder.localScale();
        for (const float inset : {150.0f, 0.0f}) {
            SCOPED_TRACE("to an inset of " + std::to_string(inset));
            const float fromScale = holder.localScale().x;
            w.camera().easeBottomInset(inset, 0.25f);
            run.step(6);
            ASSERT_TRUE(w.animating());
            const float midScale = holder.localScale().x;
            EXPECT_NE(midScale, fromScale) << "on its way";
            const Rect word = worldRect(w.find("MakeWord").get("MakeWord"));
            for (const engine::ObjectRef& cell :
                 PuzzleController::of(w).get("controller").grid().allVisibleGrids)
                EXPECT_GE(worldRect(cell.get()).bottom, word.top - 1e-4f) << "clear of the word mid-way";
            run.stepSeconds(0.3f);
            EXPECT_FALSE(w.animating());
            expectGridFitted(run, true);
            EXPECT_TRUE(inset > 0 ? holder.localScale().x < midScale : holder.localScale().x > midScale);
        }
        EXPECT_NEAR(holder.position().x, restAt.x, 1e-4f);
        EXPECT_NEAR(holder.position().y, restAt.y, 1e-4f);
        EXPECT_NEAR(holder.localScale().x, restScale.x, 1e-5f) << "as before the banner";
    }
}

// The first game's tip bubble on phones of several shapes (540 x 960, 540 x 1170 and
// 1080 x 2340, 720 x 1600), on wheels of 3 to 6 letters, the grid's smallest and tallest:
// the bubble and its pointer cover no used cell, no tile, neither the wheel nor the controls
// beside it, nor the top bar, and stay on the screen, at a size that is read.
TEST(MainGamePlayTip, TheBubbleCoversNoCellNorTileAtEveryPhoneShape) {
    struct Shape {
        const char* name;
        float extraRows;
    } shapes[] = {{"540x960", 0}, {"540x1170 and 1080x2340", 210}, {"720x1600", 240}};
    struct Level {
        const char* name;
        int letters;   // a test level of this many letters, or 0: the shipped level below
        int cat, lvl;
    } levels[] = {{"3 letters", 3, 0, 0}, {"6 letters over all 8 rows", 6, 0, 0}, {"shipped 1-3, 4 letters", 0, 1, 3},
                  {"shipped 9-26, 6 letters, 7 rows", 0, 9, 26}};
    for (const Shape& shape : shapes) {
        for (const Level& level : levels) {
            SCOPED_TRACE(std::string(shape.name) + ", " + level.name);
            testing_support::HeadlessWorld run;
            showWindow(run.world(), shape.extraRows, 0);
            // A later level after one done: the meaning card's tip shows as the level opens.
            run.store.setInt(progress::keys::experience.name, 1);
            state::CategoryChoice::of(run.world()).categoryNumber = level.letters > 0 ? 1 : level.cat;
            state::LevelChoice::of(run.world()).levelNumber = level.letters > 0 ? 2 : level.lvl;
            if (level.letters > 0) {
                const TestLevel t = levelOfSize(static_cast<std::size_t>(level.letters));
                state::LoadedLevel& loaded = state::LoadedLevel::of(run.world());
                loaded.wheelLetters = t.letters;
                loaded.gridMatrix.assign(64, "~");
                for (const auto& [cell, token] : t.cells)
                    loaded.gridMatrix.at(static_cast<std::size_t>((cell.at(1) - '0') * 8 + cell.at(3) - '0')) = token;
                loaded.ansPos = t.answers;
                loaded.extraWords = {""};
                run.load("MainGamePlay");
            } else {
                engine::GameObject& reader = run.world().createObject("TestReader").get();
                reader.addComponent<LevelFile>().xmlFile = run.resources().text("levels");
                LevelFile::loadLevel(run.world(), level.cat, level.lvl);
                run.load("MainGamePlay");
            }
            run.stepSeconds(1.5f);
            engine::World& w = run.world();
            ASSERT_TRUE(w.find("TipBubble").alive()) << "the meaning card's tip shows";
            const engine::GameObject& bubble = w.find("TipBubble").get();
            const Rect tip = worldRect(bubble);
            const Rect pointer = worldRect(w.find("TipPointer").get());
            EXPECT_GE(bubble.localScale().x, 0.75f) << "read at a glance";
            std::vector<std::pair<std::string, Rect>> clear;
            for (const engine::ObjectRef& cell : PuzzleController::of(w).get("controller").grid().allVisibleGrids)
                clear.emplace_back("cell " + cell.get().name(), worldRect(cell.get()));
            for (const engine::ObjectRef& tile : w.session<PuzzleSession>().wheelTiles)
                if (tile.alive()) clear.emplace_back("a tile", worldRect(tile.get()));
            for (const char* name : {"Wheel", "BonusJar", "ShuffleBtn", "HintBtn", "WordHintBtn", "extra", "TopBar"})
                clear.emplace_back(name, worldRect(w.find(name).get(name)));
            for (const auto& [name, r] : clear) {
                EXPECT_FALSE(overlap(tip, r)) << "the bubble covers " << name;
                EXPECT_FALSE(overlap(pointer, r)) << "the pointer covers " << name;
            }
            EXPECT_GE(tip.left, -kHalfWidth - 1e-4f);
            EXPECT_LE(tip.right, kHalfWidth + 1e-4f);
        }
    }
}
