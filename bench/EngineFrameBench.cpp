// One frame of engine work on a busy screen: World::step (hooks, tweens, trigger contacts)
// and building the draw list. Targets: under 0.1 ms median in a release build at 200
// objects; BM_EngineFrameScaling (200, 2,000 and 20,000 objects of the same mix) keeps the
// cost per object (counter ns_per_object) within 1.5 x from the smallest to the largest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;

constexpr int kTweens = 20;
constexpr int kAreas = 16;
constexpr float kFrame = 1.0f / 60.0f;

// A screen like the puzzle's: a canvas, groups of images and labels (some letters on their
// own override canvas), a grid layout, a connecting line, moving tiles with circle areas.
class Screen {
public:
    explicit Screen(int objects = 200) : objects_(objects), resources_("/nonexistent") {
        engine::registerEngineTypes(registry_);
        engine::Services services;
        services.log = &log_;
        world_ = std::make_unique<engine::World>(registry_, resources_, services);
        world_->setSortingLayers({"Default", "ClineP", "TopMost"});
        build();
        for (int i = 0; i < kTweens; ++i) startTween(i);
        world_->step(kFrame);  // start hooks out of the way
    }

    engine::World& world() { return *world_; }
    int objectCount() const { return count_; }

private:
    GameObject& make(const std::string& name, GameObject* parent) {
        ++count_;
        return world_->createObject(name, parent ? parent->ref() : ObjectRef{}).get();
    }

    void build() {
        GameObject& ui = make("Canvas", nullptr);
        ui.setLocalScale({1.0f / 192, 1.0f / 192});
        ui.addComponent<engine::Canvas>();

        GameObject& line = make("CLine_WorkSpace", &ui);
        auto& drawer = line.addComponent<engine::LineDrawer>();
        drawer.material = resources_.material("LineMat");
        drawer.sortingLayer = "ClineP";
        drawer.sortingOrder = 10;
        drawer.points = {{0, 0, -1}, {1, 1, -1}, {2, 0, -1}, {3, 1, -1}};

        int areas = 0;
        int group = 0;
        while (count_ < objects_) {
            GameObject& g = make("group" + std::to_string(group), &ui);
            g.addComponent<engine::Image>();
            g.setSize({1000, 400});
            if (group == 0) g.addComponent<engine::GridLayout>();
            for (int k = 0; k < 17 && count_ < objects_; ++k) {
                GameObject& o = make("item" + std::to_string(group) + "_" + std::to_string(k), &g);
                o.setLocalPosition({static_cast<float>(k * 40 - 320), static_cast<float>(group * 10), 0});
                if (k % 2 == 0) {
                    o.addComponent<engine::Image>().fillAmount = 0.5f;
                } else {
                    auto& label = o.addComponent<engine::TextLabel>();
                    label.text = std::string("W");  // a move: GCC 12 warns falsely on assigning a literal here
                    if (k % 4 == 1) {
                        auto& c = o.addComponent<engine::Canvas>();
                        c.overrideSorting = true;
                        c.sortingLayer = "TopMost";
                    }
                }
                if (group >= 1 && k == 0 && areas < kAreas / 2) {
                    o.addComponent<engine::CircleArea>().radius = 60;
                    ++areas;
                }
                if (group >= 1 && k >= 2 && k < 4 && static_cast<int>(movers_.size()) < kTweens)
                    movers_.push_back(o.ref());
            }
            ++group;
        }
        // Tiles that tweens move, with areas, so contacts begin and end while the bench runs.
        for (std::size_t i = 0; i < movers_.size() && areas < kAreas; ++i, ++areas)
            movers_[i]->addComponent<engine::CircleArea>().radius = 60;
    }

    // Moves a tile back and forth forever: each completion starts the next leg.
    void startTween(int i) {
        const ObjectRef o = movers_.at(static_cast<std::size_t>(i));
        const engine::Vec3 p = o->position();
        const engine::Vec3 to{-p.x, p.y + (i % 2 == 0 ? 0.5f : -0.5f), 0};
        world_->tweens().move(o, to, 0.25f + 0.05f * static_cast<float>(i % 5)).onComplete([this, i] {
            startTween(i);
        });
    }

    int objects_;
    platform::CapturingLog log_;
    engine::Registry registry_;
    engine::Resources resources_;
    std::unique_ptr<engine::World> world_;
    std::vector<ObjectRef> movers_;
    int count_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    Screen screen;
    engine::World& world = screen.world();
    std::size_t items = 0;
    for (auto _ : state) {
        world.step(kFrame);
        engine::DrawList list = engine::buildDrawList(world);
        items = list.items.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["objects"] = screen.objectCount();
    state.counters["tweens"] = static_cast<double>(world.tweens().running());
    state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameScaling(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    engine::World& world = screen.world();
    engine::DrawList list;  // kept from frame to frame, as a frame loop keeps it
    for (auto _ : state) {
        world.step(kFrame);
        engine::buildDrawList(world, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(screen.objectCount()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameScaling)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The draw list alone, on the same screen, to tell its share of the frame.
void BM_BuildDrawList(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        engine::DrawList list = engine::buildDrawList(screen.world());
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
