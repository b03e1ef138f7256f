// The shipped home screen with the daily reward panel open (as on the day's first start),
// drawn in full the way the program draws it: SDL's offscreen video, software renderer,
// 540 x 960. The dearest real frame of the game.
//   BM_HomeDailyFrame      engine step, draw list, drawing and present of a frame that changed
//                          (the panel is drawn anew every frame); target: under 3 ms median
//   BM_HomeDailyFrameDraw  the drawing and present alone, of the same draw list
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "sdl/SdlWindow.h"
#include "shared/ScreenNames.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HomeWithDailyPanel {
public:
    HomeWithDailyPanel() : resources_(WW_ASSET_DIR) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        window_ = std::make_unique<sdl::SdlWindow>(sdl::SdlWindow::Settings{}, services_.log);
        renderer_ = std::make_unique<sdl::DrawListRenderer>(
            window_->renderer(), services_.log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        services_.random.seed(7);
        game_ = std::make_unique<game::GameWorld>(resources_, services_.bundle());
        world().camera().setViewport(sdl::Letterbox::kReferenceWidth, sdl::Letterbox::kReferenceHeight);
        world().loadScreenNow(screens::kHome);
        for (int i = 0; i < 120; ++i) frame();  // the panel is up, every picture made
        if (!world().find("dailyReward_Panel")) throw std::runtime_error("no daily reward panel");
    }
    engine::World& world() { return game_->world(); }
    void frame() {
        world().step(kFrame);
        draw(world().drawList());
    }
    void draw(const engine::DrawList& list) {
        renderer_->draw(list, world().camera(), window_->letterbox());
        SDL_RenderPresent(window_->renderer());
    }

private:
    game::HeadlessServices services_;
    engine::Resources resources_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::DrawListRenderer> renderer_;
    std::unique_ptr<game::GameWorld> game_;
};

void BM_HomeDailyFrame(benchmark::State& state) {
    HomeWithDailyPanel home;
    for (auto _ : state) home.frame();
}
BENCHMARK(BM_HomeDailyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HomeDailyFrameDraw(benchmark::State& state) {
    HomeWithDailyPanel home;
    const engine::DrawList list = home.world().drawList();
    for (auto _ : state) home.draw(list);
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_HomeDailyFrameDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
