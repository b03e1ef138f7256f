// The engine's contracts: frame order, deferred destroy and null handles, delayed calls,
// routines and the error boundary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/Log.h"

namespace {

using engine::ObjectRef;
using engine::Routine;
using engine::Wait;

// Hooks, coroutines and tween callbacks write here without knowing the fixture. Each Fixture
// points it at its own events vector while a test runs, and it is null otherwise, in which case
// note drops the line.
std::vector<std::string>* journal = nullptr;

void note(const std::string& what) {
    if (journal) journal->push_back(what);
}

// Records every hook and offers a few named operations.
class Probe : public engine::Component {
public:
    std::string label = "probe";
    void onCreated() override { note(label + " created"); }
    void start() override { note(label + " start"); }
    void update() override {
        // Noted before the throw, so the journal counts a frame's update even when that update
        // fails.
        note(label + " update");
        if (throwOnUpdate) throw std::runtime_error("update went wrong");
    }
    void onDestroyed() override { note(label + " destroyed"); }

    void Ping() { note(label + " ping"); }
    void Fail() { throw std::out_of_range("index 7 of 3"); }
    void Tick() {
        note(label + " tick");
        invoke("Ping", 0.0f);
    }

    bool throwOnUpdate = false;
};

class Fixture : public ::testing::Test {
protected:
    // The resources root does not exist, so loading a screen design fails; the screen load test
    // relies on that. Errors go to the capturing log, where tests look them up.
    Fixture() : resources("/nonexistent") {
        engine::registerEngineTypes(registry);
        // The strings are the names invoke looks up, and they also appear in error lines, as in
        // "Probe.Fail: index 7 of 3".
        registry.add<Probe>("Probe").op("Ping", &Probe::Ping).op("Fail", &Probe::Fail).op("Tick", &Probe::Tick);
        engine::Services services;
        services.log = &log;
        world = std::make_unique<engine::World>(registry, resources, services);
        journal = &events;
    }
    // Members are destroyed after this body, events before world. Clearing the pointer first keeps
    // a hook that runs during the world's teardown from writing into a vector that is already
    // gone.
    ~Fixture() override { journal = nullptr; }

    // Adds a Probe on a new object. The created hook is held back until runCreated, so that the
    // label is already set and the journal reads "a created" rather than "probe created".
    Probe& probe(const std::string& label, ObjectRef parent = {}) {
        ObjectRef o = world->createObject(label, parent);
        auto& p = static_cast<Probe&>(world->addComponent(*o, "Probe", true));
        p.label = label;
        world->runCreated(p);
        return p;
    }
    // Steps the world n times. With the default step, frames(3) advances 0.3 s, which is what the
    // delays in the tests below are measured against.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }

    platform::CapturingLog log;
    engine::Registry registry;
    engine::Resources resources;
    // Declared after the log, registry and resources it is built on, so it is constructed after
    // them and destroyed before them.
    std::unique_ptr<engine::World> world;
    std::vector<std::string> events;
};

TEST_F(Fixture, StartRunsOnceBeforeTheFirstUpdateAndWaitsForActivation) {
    probe("a");
    Probe& b = probe("b");
    b.gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a created", "b created", "a start", "a update",
                                                "a update"}));
    events.clear();
    // b had its created hook while active but has not started yet. Its start now comes ahead of
    // a's update, because pending starts run before the frame's updates.
    b.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b start", "a update", "b update"}));
}

// The frames in between start nothing; each change below makes exactly its branch ready.
TEST_F(Fixture, WaitingComponentsStartWhenTheirBranchTurnsActiveOrTheyMoveOutOfIt) {
    Probe& grand = probe("grand");
    Probe& mid = probe("mid", grand.object());
    Probe& leaf = probe("leaf", mid.object());
    grand.gameObject().setActive(false);
    frames(3);
    EXPECT_FALSE(leaf.gameObject().activeInHierarchy());
    events.clear();

    mid.gameObject().setActive(false);
    grand.gameObject().setActive(true);
    EXPECT_FALSE(leaf.gameObject().activeInHierarchy()) << "its parent is still off";
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"grand start", "grand update", "grand update"}));
    events.clear();

    leaf.gameObject().setParent(grand.object());
    EXPECT_TRUE(leaf.gameObject().activeInHierarchy()) << "moved out from under the inactive parent";
    frames(1);
    // grand started earlier and is not started again; only leaf, which has just become active,
    // gets a start.
    EXPECT_EQ(events, (std::vector<std::string>{"leaf start", "grand update", "leaf update"}));
    events.clear();

    leaf.gameObject().setParent(mid.object());
    EXPECT_FALSE(leaf.gameObject().activeInHierarchy());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"grand update"}));
    events.clear();
    mid.gameObject().setActive(true);
    EXPECT_TRUE(leaf.gameObject().activeInHierarchy());
    frames(1);
    // leaf started while it was under grand, so coming back from an inactive branch gives it an
    // update and no second start.
    EXPECT_EQ(events, (std::vector<std::string>{"mid start", "grand update", "mid update",
                                                "leaf update"}));
}

TEST_F(Fixture, FrameRunsUpdatesThenDelayedCallsThenTweensThenDestroys) {
    Probe& a = probe("a");
    // This frame uses up the start and first update, so that after the clear the journal holds
    // only the frame under test.
    frames(1);
    events.clear();
    a.invoke("Ping", 0.05f);
    world->tweens().moveX(a.object(), 3.0f, 0.05f).onComplete([] { note("tween done"); });
    // The call and the tween are both due at 0.05 s, inside the coming 0.1 s frame, yet the
    // destroy mark set before the step suppresses them and the update too.
    world->destroy(a.object());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a destroyed"}))
        << "an object being destroyed runs no more hooks, calls or tween completions";
    events.clear();

    Probe& b = probe("b");
    frames(1);
    events.clear();
    // The same set-up without the destroy, which shows the order of the three phases.
    b.invoke("Ping", 0.05f);
    world->tweens().moveX(b.object(), 3.0f, 0.05f).onComplete([] { note("tween done"); });
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b update", "b ping", "tween done"}));
}

TEST_F(Fixture, DestroyIsDeferredToTheFrameEndAndHandlesTurnNull) {
    Probe& parent = probe("parent");
    probe("child", parent.object());
    ObjectRef p = parent.object();
    ObjectRef c = world->find("child");
    world->destroy(p);
    world->destroy(p);  // twice: nothing more
    EXPECT_TRUE(p.alive()) << "still there until the frame ends";
    frames(1);
    EXPECT_FALSE(p.alive());
    EXPECT_FALSE(c.alive()) << "children go with their parent";
    EXPECT_EQ(std::count(events.begin(), events.end(), "parent destroyed"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "child destroyed"), 1);

    // A new object may reuse the slot; the old handle must stay null.
    ObjectRef fresh = world->createObject("fresh");
    EXPECT_FALSE(p.alive());
    EXPECT_TRUE(fresh.alive());
    try {
        // The text passed to get describes what was being looked for and ends up in the
        // exception's message.
        p.get("the wheel's parent");
        FAIL() << "a null handle must throw";
    } catch (const engine::MissingObject& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("missing object"), std::string::npos) << msg;
        EXPECT_NE(msg.find("the wheel's parent"), std::string::npos) << msg;
    }
    // A handle that never pointed at anything behaves like one whose object has died, while
    // destroying through it is simply ignored.
    EXPECT_THROW(ObjectRef{}.get(), engine::MissingObject);
    EXPECT_NO_THROW(world->destroy(ObjectRef{}));
}

TEST_F(Fixture, FindSeesActiveObjectsOnlyAndChildIndexIsChecked) {
    Probe& root = probe("root");
    probe("x", root.object());
    probe("y", root.object());
    EXPECT_TRUE(world->find("y"));
    // Children are indexed in the order they were created, so child(1) is y.
    root.gameObject().child(1).setActive(false);
    EXPECT_FALSE(world->find("y"));
    root.gameObject().setActive(false);
    EXPECT_FALSE(world->find("x")) << "an inactive parent hides its subtree from find";
    // Only find skips inactive objects; access by index still reaches them.
    EXPECT_EQ(root.gameObject().child(0).name(), "x");
    EXPECT_THROW(root.gameObject().child(2), std::out_of_range);
}

TEST_F(Fixture, DelayedCallsRunAtTheirTimeStackAndDieWithTheirObject) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    frames(1);
    events.clear();
    a.invoke("Ping", 0.25f);
    a.invoke("Ping", 0.25f);  // a second pending call of the same name also runs
    b.invoke("Ping", 0.25f);
    frames(2);  // 0.2 s of 0.25
    EXPECT_EQ(std::count(events.begin(), events.end(), "a ping"), 0);
    world->destroy(b.object());
    // Time goes from 0.2 to 0.3 s and passes 0.25, so both of a's calls run in this one step. b
    // was marked before it, so its call is dropped.
    frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a ping"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b ping"), 0);
    // The name is checked when the call is asked for, not when it falls due.
    EXPECT_THROW(a.invoke("NoSuchOperation", 1.0f), std::invalid_argument);
}

// A typed delayed call keeps its place among named ones by due time (then by order of
// asking), dies with its object and is logged under its label when it fails.
TEST_F(Fixture, TypedDelayedCallsRunInDueOrderAmongNamedOnes) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    frames(1);
    events.clear();
    a.invoke("Ping", 0.25f);
    a.callAfter(0.25f, "typed", [] { note("typed 0.25"); });
    a.callAfter(0.05f, "typed", [] { note("typed 0.05"); });
    b.callAfter(0.05f, "typed", [] { note("b typed"); });
    a.callAfter(0.0f, "Broken", [] { throw std::runtime_error("no such cell"); });
    // Were b's call to run, its "b typed" line would pass the filter below and break the expected
    // list.
    world->destroy(b.object());
    frames(3);
    std::vector<std::string> calls;
    for (const std::string& e : events)
        if (e.find("typed") != std::string::npos || e.find("ping") != std::string::npos) calls.push_back(e);
    // "typed 0.05" runs in the first frame. The two calls due at 0.25 s run in the third, "a ping"
    // first because it was asked for first. The throwing call stops none of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"typed 0.05", "a ping", "typed 0.25"}));
    EXPECT_TRUE(log.contains("Probe.Broken: no such cell"));
    EXPECT_THROW(a.callAfter(1.0f, "empty", {}), std::invalid_argument);
}

TEST_F(Fixture, ErrorBoundaryLogsAndTheGameGoesOn) {
    Probe& a = probe("a");
    a.throwOnUpdate = true;
    a.invoke("Fail", 0.0f);
    frames(3);
    // Update throws each time and is still called in the next frame: a failure does not switch the
    // component off.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a update"), 3) << "next frames still run";
    EXPECT_TRUE(log.contains("Probe.update: update went wrong"));
    EXPECT_TRUE(log.contains("Probe.Fail: index 7 of 3"));
}

// The coroutine keeps the reference and the pointer, not copies of what they refer to, so the
// probe and the counter must outlive every resume.
Routine countdown(Probe& self, int* steps) {
    note("routine begins");
    co_await Wait{0.5f};
    ++*steps;
    note("after half a second");
    // A zero wait still gives up the current frame: steps is 1 after the fifth frame and 2 only
    // after the sixth.
    co_await Wait{0.0f};
    ++*steps;
    note("next frame");
    self.Ping();
}

TEST_F(Fixture, RoutinesWaitInSecondsAndStopWithTheirObject) {
    Probe& a = probe("a");
    frames(1);
    events.clear();
    int steps = 0;
    a.startRoutine(countdown(a, &steps));
    EXPECT_EQ(events, (std::vector<std::string>{"routine begins"})) << "first leg runs at once";
    frames(4);  // 0.4 s
    EXPECT_EQ(steps, 0);
    frames(1);  // 0.5 s
    EXPECT_EQ(steps, 1);
    frames(1);
    EXPECT_EQ(steps, 2);

    Probe& b = probe("b");
    int bSteps = 0;
    b.startRoutine(countdown(b, &bSteps));
    world->destroy(b.object());
    // One second, well past the 0.5 s wait, so a routine that was still alive would have counted.
    frames(10);
    EXPECT_EQ(bSteps, 0) << "a routine never resumes after its object is gone";
}

Routine failing() {
    // Suspending first makes the exception surface while the world resumes the routine in a frame,
    // not inside startRoutine.
    co_await Wait{0.1f};
    throw std::runtime_error("routine broke");
}

TEST_F(Fixture, ARoutineThatThrowsIsLoggedAndDropped) {
    Probe& a = probe("a");
    a.startRoutine(failing());
    frames(3);
    EXPECT_TRUE(log.contains("routine broke"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "a update"), 3);
}

TEST_F(Fixture, KeptObjectsSurviveAScreenLoadAttempt) {
    Probe& kept = probe("kept");
    kept.gameObject().keepAcrossLoads();
    probe("gone");
    // No such design: the load fails before tearing anything down.
    world->loadScreen("NoSuchScreen");
    frames(1);
    // "gone" was not marked to be kept, so finding it after a full frame, when deferred destroys
    // have run, shows that nothing was torn down.
    EXPECT_TRUE(world->find("gone")) << "a design that cannot be read leaves the screen in place";
    EXPECT_TRUE(log.contains("load screen NoSuchScreen"));
}

TEST_F(Fixture, WorldTransformsFollowTheParents) {
    ObjectRef parent = world->createObject("parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2});
    ObjectRef child = world->createObject("child", parent);
    child->setLocalPosition({1, 0, -1});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // lands at (10, 2). The scale has no z part, so z stays -1.
    const engine::Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, -1, 1e-4);
    EXPECT_FLOAT_EQ(child->lossyScale().x, 2);
    // The way back: (12, 0) less the parent's (10, 0) is (2, 0), turned by -90 degrees is (0, -2),
    // and halved is (0, -1).
    child->setPosition({12, 0, 0});
    EXPECT_NEAR(child->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->localPosition().y, -1, 1e-4);
    // Re-parenting keeps the world position by default.
    child->setParent({});
    EXPECT_NEAR(child->position().x, 12, 1e-4);
    // An object cannot be its own parent.
    EXPECT_THROW(parent->setParent(parent), std::invalid_argument);
}

}  // namespace

namespace {

TEST(DesignValues, ParseStrictly) {
    // Spaces around the number and a single sign are accepted. Anything left over is an error
    // rather than a partial read, so "7a" does not give 7. 2147483648 is one more than a 32-bit
    // int holds.
    EXPECT_EQ(engine::parseInt(" 42 "), 42);
    EXPECT_EQ(engine::parseInt("+7"), 7);
    EXPECT_EQ(engine::parseInt("-7"), -7);
    for (const char* bad : {"", "+", "-", "+-5", "--5", "4 2", "0x10", "2147483648", "1.5", "7a"})
        EXPECT_THROW(engine::parseInt(bad), std::invalid_argument) << bad;
    EXPECT_FLOAT_EQ(engine::parseNumber("-1.5"), -1.5f);
    // "1e999" is well formed but too large for a float, and is refused instead of becoming
    // infinity.
    for (const char* bad : {"", "1.5.2", "abc", "1e999", "3 4"})
        EXPECT_THROW(engine::parseNumber(bad), std::invalid_argument) << bad;
    EXPECT_TRUE(engine::parseBool("true"));
    EXPECT_THROW(engine::parseBool("True"), std::invalid_argument);
    // Alpha is the last pair: hex 80 is 128, giving 128/255, about 0.502.
    EXPECT_EQ(engine::parseColor("#FF000080"), (engine::Color{1, 0, 0, 128.0f / 255}));
    for (const char* bad : {"red", "#FF00", "#GG0000", "FF0000"})
        EXPECT_THROW(engine::parseColor(bad), std::invalid_argument) << bad;
}

}  // namespace
