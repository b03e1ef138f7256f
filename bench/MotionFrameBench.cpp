// Frames of the game's motion on its shipped screens, drawn in full the way the program draws
// them: engine step, draw list, drawing and present, SDL's offscreen video with the software
// renderer at 540 x 960. Only the frames while the motion runs are timed (the setting up
// between two runs of it is not); counter slowest_ms is the slowest of those frames, first_ms
// the slowest of the motion's first frames (where a picture made in the frame would show).
// Rasterised pictures are kept on disk as the program keeps them (read back when a screen
// change has let them go).
// Target for each: under 4 ms median.
//   BM_PanelOpeningFrame     the daily reward panel fades in while its card grows
//   BM_PanelClosingFrame     the same panel closed: its picture fades out over the home screen
//   BM_LevelCompleteFrame    the level-complete panel comes in over the puzzle, pops its stars
//                            one by one and fills its bar
//   BM_WrongWordShakeFrame   a wrong word swiped on the puzzle: its tiles shake, its line reddens
//   BM_ScreenCrossFadeFrame  home to level selection and back, each under the screen cross-fade
//                            (the frame of the load included)
//   BM_LetterFlightFrame     a found word's six letters flying from the wheel's tiles into their
//                            cells, one after another, each cell popping as its letter lands
//   BM_SolvedGridFrame       the solved grid's celebration: the wave over its cells and the
//                            burst of stars
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LetterTiles.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLabel.h"
#include "play/FoundWordMotion.h"
#include "play/PuzzleController.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "sdl/SdlWindow.h"
#include "shared/ScreenNames.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kScreenFadeSeconds = 0.25f;  // as the program sets it

class DrawnGame {
public:
    DrawnGame() : resources_(WW_ASSET_DIR) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        window_ = std::make_unique<sdl::SdlWindow>(sdl::SdlWindow::Settings{}, services_.log);
        renderer_ = std::make_unique<sdl::DrawListRenderer>(
            window_->renderer(), services_.log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        // As the program keeps them: a picture made again (after a screen change) is read back.
        renderer_->keepRastersIn(rasters_);
        services_.random.seed(7);
        game_ = std::make_unique<game::GameWorld>(resources_, services_.bundle());
        world().camera().setViewport(sdl::Letterbox::kReferenceWidth, sdl::Letterbox::kReferenceHeight);
        world().setScreenFade(kScreenFadeSeconds);
    }
    ~DrawnGame() {
        std::error_code ignored;
        std::filesystem::remove_all(rasters_, ignored);
    }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;
    engine::World& world() { return game_->world(); }

    void frame() {
        world().step(kFrame);
        renderer_->draw(world().drawList(), world().camera(), window_->letterbox());
        SDL_RenderPresent(window_->renderer());
        // As the program does: the first frame of another screen lets the last one's
        // pictures and texts go.
        if (world().currentScreen() != drawnScreen_) {
            if (!drawnScreen_.empty()) renderer_->dropUnused();
            drawnScreen_ = world().currentScreen();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A puzzle level on its screen, the grid's slide-in over; its pictures and those of its
    // hidden panels prepared as the program prepares them for a new screen.
    void openLevel(int category, int level) {
        engine::GameObject& reader = world().createObject("BenchReader").get();
        reader.addComponent<LevelFile>().xmlFile = resources_.text("levels");
        LevelFile::loadLevel(world(), category, level);
        world().loadScreenNow(screens::kPuzzle);
        if (world().currentScreen() != screens::kPuzzle) throw std::runtime_error("no puzzle screen");
        frames(120);
        renderer_->beginScreen();
        renderer_->prepare(world().drawList(), world().camera(), window_->letterbox());
        renderer_->prepare(engine::buildHiddenDrawList(world()), world().camera(), window_->letterbox());
    }
    // Active or not (a hidden panel).
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = nullptr;
        world().forEachObject([&](engine::GameObject& o) {
            if (found == nullptr && o.name() == name) found = &o;
        });
        if (found == nullptr) throw std::runtime_error("no object " + name);
        return *found;
    }
    engine::Vec2 screenOf(const engine::ObjectRef& o) { return world().camera().worldToScreen(o->position()); }

private:
    std::filesystem::path rasters_ =
        std::filesystem::temp_directory_path() / ("ww_bench_rasters_" + std::to_string(getpid()));
    game::HeadlessServices services_;
    engine::Resources resources_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::DrawListRenderer> renderer_;
    std::unique_ptr<game::GameWorld> game_;
    std::string drawnScreen_;
};

// Times `frames` frames after each start of the motion; `prepare` (untimed) sets the screen
// up again before it.
void timeMotion(benchmark::State& state, DrawnGame& game, int frames, const std::function<void()>& prepare,
                const std::function<void()>& start) {
    int k = 0;
    double slowest = 0;
    double slowestFirst = 0;
    for (auto _ : state) {
        if (k == 0) {
            state.PauseTiming();
            prepare();
            start();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        game.frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, ms);
        if (k == 0) slowestFirst = std::max(slowestFirst, ms);
        k = (k + 1) % frames;
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["first_ms"] = slowestFirst;
}

void BM_PanelOpeningFrame(benchmark::State& state) {
    DrawnGame game;
    game.world().loadScreenNow(screens::kHome);
    game.frames(60);
    engine::GameObject& panel = game.object("dailyReward_Panel");
    // 0.2 s of fade and growth; hidden first, until its closing picture has gone.
    timeMotion(state, game, 12, [&] {
        panel.setActive(false);
        game.frames(20);
    }, [&] { panel.setActive(true); });
}
BENCHMARK(BM_PanelOpeningFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PanelClosingFrame(benchmark::State& state) {
    DrawnGame game;
    game.world().loadScreenNow(screens::kHome);
    game.frames(60);
    engine::GameObject& panel = game.object("dailyReward_Panel");
    // Its picture fades for 0.16 s; shown first, until it has grown in.
    timeMotion(state, game, 10, [&] {
        panel.setActive(true);
        game.frames(20);
    }, [&] { panel.setActive(false); });
}
BENCHMARK(BM_PanelClosingFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelCompleteFrame(benchmark::State& state) {
    DrawnGame game;
    game.openLevel(12, 1);
    engine::GameObject& panel = game.object("nextLevelPopUp");
    auto* controller = game.object("GameController").getComponent<PuzzleController>();
    if (controller == nullptr) throw std::runtime_error("no game controller");
    // The panel's second: it grows in, its three stars pop, its bar fills from 20 to 40 %.
    timeMotion(state, game, 60, [&] {
        panel.setActive(false);
        game.frames(20);
    }, [&] {
        panel.setActive(true);
        controller->levelEnd().showPanelMotion(20, 40);
    });
}
BENCHMARK(BM_LevelCompleteFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WrongWordShakeFrame(benchmark::State& state) {
    DrawnGame game;
    game.openLevel(3, 10);  // the letters of WHACK: KCW is no word
    // The finger spells KCW and lifts (untimed); the frames of the shake are timed.
    timeMotion(state, game, 17, [&] {
        game.frames(30);  // the line of the last one has cleared
        const engine::TileSpelling spelling = engine::spellOnTiles(engine::tilesOnShow(game.world()), "KCW");
        if (!spelling.spelled()) throw std::runtime_error("no tiles for KCW");
        engine::Input& input = game.world().input();
        input.pointerDown(0, game.screenOf(spelling.path.front()));
        game.frame();
        for (std::size_t i = 1; i < spelling.path.size(); ++i) {
            const engine::Vec2 a = game.screenOf(spelling.path.at(i - 1));
            const engine::Vec2 b = game.screenOf(spelling.path.at(i));
            for (int s = 1; s <= 4; ++s) {
                input.pointerMove(0, a + (b - a) * (static_cast<float>(s) / 4.0f));
                game.frame();
            }
        }
    }, [&] { game.world().input().pointerUp(0); });
}
BENCHMARK(BM_WrongWordShakeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScreenCrossFadeFrame(benchmark::State& state) {
    DrawnGame game;
    game.world().loadScreenNow(screens::kLevels);
    game.frames(60);
    bool home = true;
    // 0.25 s of cross-fade, from the frame that loads the next screen on.
    timeMotion(state, game, 15, [&] { game.frames(30); }, [&] {
        game.world().loadScreen(home ? screens::kHome : screens::kLevels);
        home = !home;
    });
}
BENCHMARK(BM_ScreenCrossFadeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

void BM_LetterFlightFrame(benchmark::State& state) {
    DrawnGame game;
    game.openLevel(21, 56);  // six tiles on the wheel
    auto* controller = game.object("GameController").getComponent<PuzzleController>();
    if (controller == nullptr || controller->grid().allVisibleGrids.size() < 6) throw std::runtime_error("no grid");
    const std::vector<engine::ObjectRef>& tiles = game.world().session<PuzzleSession>().wheelTiles;
    std::vector<FoundWordMotion::Letter> letters;
    for (std::size_t k = 0; k < 6; ++k) {
        const engine::ObjectRef& cell = controller->grid().allVisibleGrids.at(k);
        cell->child(0).getComponent<engine::TextLabel>()->text = "W";
        letters.push_back({cell, tiles.at(k % tiles.size())->position(), 1.3f});
    }
    // 0.3 s of stagger, 0.32 s of flight, 0.22 s of the last pop.
    timeMotion(state, game, 50, [&] { game.frames(10); }, [&] { FoundWordMotion(game.world()).fly(letters); });
}
BENCHMARK(BM_LetterFlightFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SolvedGridFrame(benchmark::State& state) {
    DrawnGame game;
    game.openLevel(21, 56);  // a large crossword (33 cells) in the wave
    auto* controller = game.object("GameController").getComponent<PuzzleController>();
    if (controller == nullptr) throw std::runtime_error("no game controller");
    for (const engine::ObjectRef& cell : controller->grid().allVisibleGrids)
        cell->child(0).getComponent<engine::TextLabel>()->text = "W";
    const int frames = static_cast<int>(FoundWordMotion::celebrationSeconds(controller->grid().allVisibleGrids) * 60) + 1;
    timeMotion(state, game, frames, [&] { game.frames(10); },
               [&] { FoundWordMotion(game.world()).celebrate(controller->grid().allVisibleGrids); });
}
BENCHMARK(BM_SolvedGridFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
