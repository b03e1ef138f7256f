// The puzzle screen, headless, on the shipped design and level file.
//   BM_PuzzleSwipeFrame: one frame (World::step) while a finger drags a swipe: input, every
//     component's frame, the line's moving end, contacts. Target: under 0.1 ms median.
//   BM_PuzzleSwipeFrameAndDraw: the same plus the draw list the backend would draw.
//   BM_PuzzleScreenLoad: loading "MainGamePlay" (design read, build, every created and start
//     hook: wheel, grid, display). Target: under 5 ms median.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"
#include "play/PuzzleController.h"
#include "shared/ScreenNames.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCategory = 12;  // its first level has six letters and six answers
constexpr int kLevel = 1;

class Puzzle {
public:
    Puzzle() : resources_(WW_ASSET_DIR), game_(resources_, services_.bundle()) {
        services_.random.seed(7);
        services_.store.setString("Sfx", "On");
        engine::GameObject& reader = world().createObject("BenchReader").get();
        reader.addComponent<LevelFile>().xmlFile = resources_.text("levels");
        LevelFile::loadLevel(world(), kCategory, kLevel);
        load();
        if (world().currentScreen() != screens::kPuzzle) throw std::runtime_error("no puzzle screen");
        for (int i = 0; i < 120; ++i) world().step(kFrame);  // the grid's slide-in is over
    }
    engine::World& world() { return game_.world(); }
    void load() {
        world().loadScreenNow(screens::kPuzzle);
        world().step(kFrame);
    }
    engine::Vec2 screenOf(const engine::ObjectRef& o) { return world().camera().worldToScreen(o->position()); }
    // Presses the first tile and drags onto the second: a swipe under way, finger held.
    void startSwipe() {
        const auto& tiles = world().session<PuzzleSession>().wheelTiles;
        world().input().pointerDown(0, screenOf(tiles.at(0)));
        world().step(kFrame);
        const engine::Vec2 a = screenOf(tiles.at(0));
        const engine::Vec2 b = screenOf(tiles.at(1));
        for (int i = 1; i <= 6; ++i) {
            world().input().pointerMove(0, a + (b - a) * (static_cast<float>(i) / 6.0f));
            world().step(kFrame);
        }
        if (world().session<PuzzleSession>().swipedTiles.size() != 2) throw std::runtime_error("swipe did not start");
    }

private:
    game::HeadlessServices services_;
    engine::Resources resources_;
    game::GameWorld game_;
};

// The finger wanders inside the second tile, so the moving end follows it every frame without
// changing the word.
void swipeFrames(benchmark::State& state, bool draw) {
    Puzzle puzzle;
    puzzle.startSwipe();
    const engine::Vec2 centre = puzzle.screenOf(puzzle.world().session<PuzzleSession>().wheelTiles.at(1));
    int frame = 0;
    for (auto _ : state) {
        const float dx = (frame++ % 2 == 0) ? 12.0f : -12.0f;
        puzzle.world().input().pointerMove(0, {centre.x + dx, centre.y});
        puzzle.world().step(kFrame);
        if (draw) {
            engine::DrawList list = puzzle.world().drawList();
            benchmark::DoNotOptimize(list.items.data());
        }
    }
    if (puzzle.world().session<PuzzleSession>().swipedTiles.size() != 2) state.SkipWithError("the swipe changed");
}

void BM_PuzzleSwipeFrame(benchmark::State& state) { swipeFrames(state, false); }
void BM_PuzzleSwipeFrameAndDraw(benchmark::State& state) { swipeFrames(state, true); }

void BM_PuzzleScreenLoad(benchmark::State& state) {
    Puzzle puzzle;
    for (auto _ : state) {
        puzzle.load();
        benchmark::DoNotOptimize(puzzle.world().session<PuzzleSession>().wheelTiles.data());
    }
    if (puzzle.world().session<PuzzleSession>().wheelTiles.size() != 6) state.SkipWithError("the wheel was not built");
}

}  // namespace

BENCHMARK(BM_PuzzleSwipeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PuzzleSwipeFrameAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PuzzleScreenLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
