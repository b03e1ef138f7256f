// The program as a player meets it, on SDL's offscreen video with the software renderer.
// Shipped screens:
//   BM_HomeColdStart       start of the real binary to its first presented frame of the home
//                          screen, and exit (a --frames 1 run on a saved store); target: 75 ms
//   BM_PlayMinutePeakMemory peak resident memory of a minute of scripted play from a fresh
//                          start (the day's reward, the first category's levels one after
//                          another with the answers of the shipped file, home again); target:
//                          under 30 MB
//   BM_BareFirstFrame, BM_BarePuzzleFrameMemory  the anchor: a bare SDL program
//                          (bench/anchor/bare_frame.cpp) showing a screenshot of the same frame
// The front end's demo fixture (tests/fixtures/demo):
//   BM_FrontEndFrame       one full frame (engine step, draw list, drawing, present) of a
//                          540 x 960 screen with 200 objects, 60 texts that shrink to fit,
//                          a 6-point line, 8 moving and 12 popping objects; target: under
//                          4 ms median
//   BM_FrontEndFrameCrossFading  the same under a screen cross-fade that never ends (a
//                          picture of the whole frame blended over every frame, a new one
//                          every quarter second); target: under 4 ms median
//   BM_DemoColdStart       as BM_HomeColdStart on the demo screen
//   BM_DemoPeakMemory      peak resident memory of a 10-second scripted run on the demo
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "engine/Camera.h"
#include "engine/EngineTypes.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

void headless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

class FrontEndScreen {
public:
    FrontEndScreen() : resources_(WW_DEMO_DIR) {
        headless();
        sdl::SdlWindow::Settings s;
        window_ = std::make_unique<sdl::SdlWindow>(s, log_);
        renderer_ = std::make_unique<sdl::DrawListRenderer>(
            window_->renderer(), log_, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        engine::registerEngineTypes(registry_);
        engine::Services services;
        services.log = &log_;
        world_ = std::make_unique<engine::World>(registry_, resources_, services);
        build();
        world_->step(kFrame);
    }

    void frame() {
        // The worst of the motion: a screen cross-fade all the time, a new one every quarter
        // second, as a screen change makes it: the whole frame drawn once more into a picture,
        // which is then faded over every frame.
        if (crossFade_ && frames_++ % 15 == 0) world_->crossFade(0.25f);
        world_->step(kFrame);
        renderer_->draw(world_->drawList(), world_->camera(), window_->letterbox());
        SDL_RenderPresent(window_->renderer());
    }
    void alwaysCrossFading() { crossFade_ = true; }
    int objects() const { return objects_; }
    int texts() const { return texts_; }

private:
    engine::GameObject& make(const std::string& name, engine::GameObject* parent) {
        ++objects_;
        return world_->createObject(name, parent ? parent->ref() : engine::ObjectRef{}).get();
    }

    // A screen like the puzzle's: a background, panels, a grid of cells with letters, a
    // wheel of tiles, buttons and labels, and the connecting line; some tiles keep moving.
    void build() {
        engine::GameObject& ui = make("Canvas", nullptr);
        ui.setLocalScale({1.0f / 192, 1.0f / 192});
        ui.addComponent<engine::Canvas>();
        engine::GameObject& bg = make("Background", &ui);
        bg.setSize({1080, 1920});
        bg.addComponent<engine::Image>().color = {0.12f, 0.23f, 0.37f, 1};
        const char* pictures[] = {"tile", "panel", "shuffle", "wheel"};
        int n = 0;
        while (objects_ < 199) {
            engine::GameObject& o = make("o" + std::to_string(n), &ui);
            const float x = static_cast<float>((n % 10) * 100 - 450);
            const float y = static_cast<float>((n / 10) * 90 - 850);
            o.setLocalPosition({x, y, 0});
            o.setSize({90, 80});
            if (texts_ < 60 && n % 3 == 0) {
                auto& t = o.addComponent<engine::TextLabel>();
                t.text = n % 2 == 0 ? std::string(1, static_cast<char>('A' + n % 26)) : "Level " + std::to_string(n);
                t.fontSize = n % 2 == 0 ? 60 : 28;
                t.color = {1, 1, 1, 1};
                t.fit = true;  // as the game's labels do
                ++texts_;
            } else {
                auto& img = o.addComponent<engine::Image>();
                if (n % 4 != 1) img.picture = resources_.picture(pictures[n % 4]);
                img.color = {1, 1, 1, n % 5 == 0 ? 0.7f : 1.0f};
                if (n % 7 == 0) img.fillAmount = 0.6f;
                if (n % 11 == 0) o.setLocalRotation(30);
                if (movers_.size() < 8 && n % 4 == 0) movers_.push_back(o.ref());
                else if (poppers_.size() < 12 && n % 4 == 2) poppers_.push_back(o.ref());
            }
            ++n;
        }
        engine::GameObject& line = make("CLine_WorkSpace", nullptr);
        auto& drawer = line.addComponent<engine::LineDrawer>();
        drawer.material = resources_.material("LineMat");
        drawer.width = 0.12f;
        drawer.points = {{-2, -1, -1}, {-1, 0, -1}, {0, -1.2f, -1}, {1, 0, -1}, {1.5f, 1, -1}, {2, 0.5f, -1}};
        for (std::size_t i = 0; i < movers_.size(); ++i) sway(i);
        for (std::size_t i = 0; i < poppers_.size(); ++i) pop(i, true);
    }

    // Cells and stars that pop and fade, as found words and the level's panel do.
    void pop(std::size_t i, bool grow) {
        const engine::ObjectRef o = poppers_.at(i);
        world_->tweens().lookScale(o, grow ? 1.2f : 1.0f, 0.2f).setEase(engine::Ease::OutBack).onComplete([this, i, grow] {
            pop(i, !grow);
        });
        world_->tweens().fade(o, grow ? 0.6f : 1.0f, 0.2f);
    }

    void sway(std::size_t i) {
        const engine::ObjectRef o = movers_.at(i);
        const engine::Vec3 p = o->localPosition();
        world_->tweens().moveX(o, -p.x, 0.5f).onComplete([this, i] { sway(i); });
    }

    platform::CapturingLog log_;
    engine::Registry registry_;
    engine::Resources resources_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::DrawListRenderer> renderer_;
    std::unique_ptr<engine::World> world_;
    std::vector<engine::ObjectRef> movers_;
    std::vector<engine::ObjectRef> poppers_;
    bool crossFade_ = false;
    int frames_ = 0;
    int objects_ = 0;
    int texts_ = 0;
};

void BM_FrontEndFrame(benchmark::State& state) {
    FrontEndScreen screen;
    for (int i = 0; i < 30; ++i) screen.frame();  // caches warm, as after the first frames
    for (auto _ : state) screen.frame();
    state.counters["objects"] = screen.objects();
    state.counters["texts"] = screen.texts();
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same screen under a cross-fade that never ends: every frame blends a picture of the
// whole frame over it.
void BM_FrontEndFrameCrossFading(benchmark::State& state) {
    FrontEndScreen screen;
    screen.alwaysCrossFading();
    for (int i = 0; i < 30; ++i) screen.frame();
    for (auto _ : state) screen.frame();
    state.counters["objects"] = screen.objects();
}
BENCHMARK(BM_FrontEndFrameCrossFading)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

using bench::ChildRun;

ChildRun runProgram(const std::vector<std::string>& args, const fs::path& cwd) {
    return bench::runChild(WW_APP_BINARY, args, cwd);
}

fs::path benchFolder() {
    const fs::path dir = fs::temp_directory_path() / ("ww_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_DemoColdStart(benchmark::State& state) {
    const fs::path dir = benchFolder();
    for (auto _ : state) {
        const ChildRun r = runProgram({"--assets", WW_DEMO_DIR, "--screen", "Demo", "--frames", "1",
                                       "--data-dir", (dir / "data").string()},
                                      dir);
        if (r.exitCode != 0) state.SkipWithError("the program failed");
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_DemoColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_DemoPeakMemory(benchmark::State& state) {
    const fs::path dir = benchFolder();
    {
        std::ofstream s(dir / "ten-seconds.script");
        // Ten seconds of play on the demo: taps, swipes, shots and effects.
        for (int i = 0; i < 10; ++i) {
            s << i << " tap Shuffle\n";
            s << "swipe CAT\n";
            s << "sound correct2\n";
        }
        s << "9.5 shot last.png\n10 quit\n";
    }
    long peak = 0;
    for (auto _ : state) {
        const ChildRun r = runProgram({"--assets", WW_DEMO_DIR, "--screen", "Demo", "--fixed-dt", "0.0166667",
                                       "--script", "ten-seconds.script", "--data-dir", (dir / "data").string()},
                                      dir);
        if (r.exitCode != 0) state.SkipWithError("the scripted run failed");
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_DemoPeakMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The shipped home screen on a store saved by an earlier run (which also takes the picture
// of its first frame for the bare program).
void BM_HomeColdStart(benchmark::State& state) {
    const fs::path dir = benchFolder();
    const std::string data = (dir / "data").string();
    if (runProgram({"--frames", "1", "--data-dir", data}, dir).exitCode != 0) state.SkipWithError("no first run");
    for (auto _ : state) {
        const ChildRun r = runProgram({"--frames", "1", "--data-dir", data}, dir);
        if (r.exitCode != 0) state.SkipWithError("the program failed");
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_HomeColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_BareFirstFrame(benchmark::State& state) {
    const fs::path dir = benchFolder();
    const std::string shot = (dir / "home.png").string();
    if (runProgram({"--frames", "1", "--data-dir", (dir / "data").string(), "--screenshot", shot}, dir).exitCode != 0)
        state.SkipWithError("no picture of the first frame");
    for (auto _ : state) {
        const ChildRun r = bench::runChild(WW_BARE_FRAME_BINARY, {shot, "1"}, dir);
        if (r.exitCode != 0) state.SkipWithError("the bare program failed");
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BareFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The minute's script: the answers come from the shipped level file, so that it plays
// whatever levels the file holds.
void writeMinuteOfPlay(const fs::path& file) {
    pugi::xml_document levels;
    levels.load_file((std::string(WW_ASSET_DIR) + "/text/levels.xml").c_str());
    std::ofstream s(file);
    s << "0.8 tap CollectBtn\n1.5 tap CloseBtn\n2.5 tap PlayBtn\n3.5 tap 1\n";
    double t = 5;
    const pugi::xml_node category = levels.child("LoadData").child("Cat_1").child("DATA");
    for (int level = 1; level <= 11; ++level) {
        const std::string answers = category.child(("LVL_" + std::to_string(level)).c_str()).attribute("ANSPOS").value();
        std::size_t at = 0;
        for (int word = 0; word < 2; ++word) {
            const std::size_t hash = answers.find('#', at);
            if (hash == std::string::npos) break;
            s << t + word << " swipe " << answers.substr(at, hash - at) << "\n";
            at = answers.find('$', hash);
            if (at == std::string::npos) break;
            ++at;
        }
        if (level == 3) s << t + 1.5 << " shot puzzle.png\n";
        s << t + 2.5 << " tap NextLevelBtn\n";
        // Every fifth level fills the progress bar: its gift flies before the next level.
        t += level % 5 == 0 ? 6.5 : 3.5;
    }
    s << t << " back\n" << t + 2 << " back\n60 quit\n";
}

void BM_PlayMinutePeakMemory(benchmark::State& state) {
    const fs::path dir = benchFolder();
    writeMinuteOfPlay(dir / "minute.script");
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const ChildRun r = runProgram({"--fixed-dt", "0.0166667", "--seed", "3", "--fast", "--script",
                                       (dir / "minute.script").string(), "--data-dir", (dir / "data").string()},
                                      dir);
        if (r.exitCode != 0) state.SkipWithError("the scripted minute failed");
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    if (fs::exists(dir / "puzzle.png")) fs::copy_file(dir / "puzzle.png", fs::temp_directory_path() / "ww_bench_puzzle.png",
                                                      fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayMinutePeakMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The puzzle frame of the minute above (run it first), shown for a second by the bare program.
void BM_BarePuzzleFrameMemory(benchmark::State& state) {
    const fs::path shot = fs::temp_directory_path() / "ww_bench_puzzle.png";
    if (!fs::exists(shot)) {
        state.SkipWithError("run BM_PlayMinutePeakMemory first: it takes the puzzle's picture");
        for (auto _ : state) {}
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        const ChildRun r = bench::runChild(WW_BARE_FRAME_BINARY, {shot.string(), "60"}, fs::temp_directory_path());
        if (r.exitCode != 0) state.SkipWithError("the bare program failed");
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_BarePuzzleFrameMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
