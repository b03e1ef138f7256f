// When a frame loop may rest: what the world reports as able to change, how its clock keeps
// time over a rest, and which frames must be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/FrameRest.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "platform/Log.h"

namespace {

using engine::DrawList;
using engine::FrameRest;
using engine::ObjectRef;

// Each world here is driven by hand through step() and passIdleTime(), and the tests compare what
// secondsUntilChange() and FrameRest answer. Infinity stands for nothing scheduled, 0 for a next
// frame that may differ, and a finite value for the wait until the nearest delayed call. Tests
// that read the world take one step first, because a component not yet started already counts as a
// coming change. The drawing tests hand FrameRest small hand-built lists instead of rendering the
// world.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr float kFrame = 1.0f / 60.0f;

class Counter : public engine::Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
};

// A world with one object holding one counter.
struct Scene {
    // Counter has to be registered before addComponent can create it by name, and Ping is
    // registered as an operation because invoke addresses it by the string "Ping".
    Scene() : resources("/nonexistent") {
        engine::registerEngineTypes(registry);
        registry.add<Counter>("Counter").op("Ping", &Counter::Ping);
        engine::Services services;
        services.log = &log;
        world = std::make_unique<engine::World>(registry, resources, services);
        object = world->createObject("thing");
        counter = &static_cast<Counter&>(world->addComponent(*object, "Counter"));
    }

    // The world is built from the log, registry and resources, so they are declared before it:
    // members are destroyed in reverse order and the world goes first.
    platform::CapturingLog log;
    engine::Registry registry;
    engine::Resources resources;
    std::unique_ptr<engine::World> world;
    ObjectRef object;
    Counter* counter = nullptr;
};

class Rest : public ::testing::Test, protected Scene {};

TEST_F(Rest, TheWorldSaysWhatCanChangeTheNextFrame) {
    struct Case {
        std::string what;
        std::function<void(engine::World&, ObjectRef, Counter&)> arrange;
        double expected;  // seconds until a change; 0 = the next frame may change
    };
    const Case cases[] = {
        {"nothing running", [](engine::World&, ObjectRef, Counter&) {}, kNever},
        {"a delayed call", [](engine::World& w, ObjectRef, Counter& c) { w.invoke(c, "Ping", 2.0f); }, 2.0},
        {"two delayed calls: the sooner counts",
         [](engine::World& w, ObjectRef, Counter& c) {
             w.invoke(c, "Ping", 3.0f);
             w.invoke(c, "Ping", 0.5f);
         },
         0.5},
        {"a running tween", [](engine::World& w, ObjectRef o, Counter&) { w.tweens().moveX(o, 5, 1.0f); }, 0},
        {"a press waiting for the frame", [](engine::World& w, ObjectRef, Counter&) { w.input().pointerDown(0, {1, 1}); }, 0},
        {"a back key waiting", [](engine::World& w, ObjectRef, Counter&) { w.input().backKey(); }, 0},
        {"a component not yet started",
         [](engine::World& w, ObjectRef o, Counter&) { w.addComponent(*o, "Counter"); }, 0},
        {"a destroy waiting for the frame's end", [](engine::World& w, ObjectRef o, Counter&) { w.destroy(o); }, 0},
        {"a screen load waiting", [](engine::World& w, ObjectRef, Counter&) { w.loadScreen("Other"); }, 0},
    };
    // Every row gets its own Scene, so a tween or pending call left by one row cannot shorten the
    // wait measured in the next. The fixture's own world stays unused here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene fresh;
        fresh.world->step(kFrame);  // the component's start out of the way
        c.arrange(*fresh.world, fresh.object, *fresh.counter);
        const double got = fresh.world->secondsUntilChange();
        // Infinity is checked apart because the difference of two infinities is NaN, which cannot
        // be measured against a tolerance.
        if (std::isinf(c.expected)) EXPECT_TRUE(std::isinf(got)) << got;
        else EXPECT_NEAR(got, c.expected, 1e-6);
    }
}

TEST_F(Rest, AFingerHeldDownKeepsTheWorldAwakeUntilItLifts) {
    world->step(kFrame);
    world->input().pointerDown(0, {1, 1});
    world->step(kFrame);
    EXPECT_EQ(world->secondsUntilChange(), 0) << "a held finger may drag at any frame";
    // The lift is queued like the press was, so the world counts as idle only after the following
    // step has dispatched it.
    world->input().pointerUp(0);
    world->step(kFrame);
    EXPECT_TRUE(std::isinf(world->secondsUntilChange()));
}

TEST_F(Rest, IdleTimeKeepsTimersOnTheWallClock) {
    world->step(kFrame);
    world->invoke(*counter, "Ping", 2.0f);
    // The loop rests 1.9 s, then runs an ordinary frame: not yet due.
    world->passIdleTime(1.9);
    world->step(kFrame);
    EXPECT_EQ(counter->pings, 0);
    // The rest and the frame both count against the delay: 2.0 - 1.9 - 1/60 leaves about 0.083 s.
    // Resting for just that remainder brings the call due in the next step.
    EXPECT_NEAR(world->secondsUntilChange(), 2.0 - 1.9 - kFrame, 1e-5);
    world->passIdleTime(world->secondsUntilChange());
    world->step(kFrame);
    EXPECT_EQ(counter->pings, 1) << "due at 2 s of the world's clock, which the rest moved on";

    const double before = world->time();
    world->passIdleTime(-3);
    world->passIdleTime(std::numeric_limits<double>::quiet_NaN());
    world->passIdleTime(kNever);
    EXPECT_EQ(world->time(), before) << "a stretch that is not a time moves nothing";
}

// The quad depends only on x and the label only on text, so a caller can change one part of the
// picture and keep the other equal.
DrawList listWith(float x, const std::string& text = "A") {
    DrawList list;
    engine::DrawItem quad;
    quad.object = "tile";
    quad.shape = engine::DrawQuad{nullptr, {1, 1, 1, 1}, {x, 0}, {1, 1}, 0, 1};
    list.items.push_back(quad);
    engine::DrawItem label;
    label.object = "letter";
    engine::DrawText t;
    t.text = text;
    label.shape = t;
    list.items.push_back(label);
    return list;
}

// needsDrawing also remembers the list it was given, so the order of these calls matters. The two
// repeated lists are not counted, which leaves four drawn frames: the first, the moved tile, the
// new letter and the one after forget().
TEST_F(Rest, OnlyAFrameThatDiffersFromTheShownOneIsDrawn) {
    FrameRest rest;
    EXPECT_TRUE(rest.needsDrawing(listWith(0))) << "nothing is on screen yet";
    EXPECT_FALSE(rest.needsDrawing(listWith(0)));
    EXPECT_TRUE(rest.needsDrawing(listWith(0.5f))) << "a moved tile";
    EXPECT_TRUE(rest.needsDrawing(listWith(0.5f, "B"))) << "another letter";
    EXPECT_FALSE(rest.needsDrawing(listWith(0.5f, "B")));
    rest.forget();
    EXPECT_TRUE(rest.needsDrawing(listWith(0.5f, "B"))) << "the picture on screen was lost";
    EXPECT_EQ(rest.framesDrawn(), 4u);
}

TEST_F(Rest, TheLoopRestsOnlyAfterAStillFrameAndWakesForTheNextTimer) {
    world->step(kFrame);
    FrameRest rest;
    rest.needsDrawing(listWith(0));
    EXPECT_EQ(rest.restSeconds(*world, kNever), 0) << "the frame just drawn may be followed by more";
    rest.needsDrawing(listWith(0));
    EXPECT_EQ(rest.restSeconds(*world, kNever), FrameRest::kLongestRest)
        << "nothing scheduled: every-frame hooks still get a frame now and then";
    world->invoke(*counter, "Ping", 0.1f);
    EXPECT_NEAR(rest.restSeconds(*world, kNever), 0.1, 1e-6) << "up to the delayed call";
    EXPECT_NEAR(rest.restSeconds(*world, 0.05), 0.05, 1e-6) << "up to an outside event";
    EXPECT_EQ(rest.restSeconds(*world, 0), 0);
    world->tweens().moveX(object, 3, 1.0f);
    EXPECT_EQ(rest.restSeconds(*world, kNever), 0) << "a running tween draws every frame";
}

}  // namespace
