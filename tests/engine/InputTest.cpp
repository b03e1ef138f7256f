// Input routing: where presses and releases go, button clicks and their bindings, fingers,
// the back key and the error boundary around every pointer hook.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EngineTypes.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/Log.h"

namespace {

using engine::Button;
using engine::ButtonBinding;
using engine::CircleArea;
using engine::ObjectRef;
using engine::PointerEvent;
using engine::Vec2;

// Writes what reaches it into the fixture's journal; offers operations for button bindings.
class Recorder : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool throwOnDown = false;
    bool destroySelfOnDown = false;
    PointerEvent lastEvent{};

    void onPointerDown(const PointerEvent& e) override {
        lastEvent = e;
        note("down");
        if (destroySelfOnDown) world().destroy(object());
        if (throwOnDown) throw std::runtime_error("press went wrong");
    }
    void onPointerUp(const PointerEvent& e) override {
        lastEvent = e;
        note("up");
    }
    void update() override { note("update"); }

    void Ping() { note("ping"); }
    void Say(std::string text) { note("say " + text); }
    void Fail() { throw std::out_of_range("index 4 of 2"); }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(label + " " + what);
    }
};

// A world with its own registry, so that test components can carry operations for bindings.
class InputWorld : public ::testing::Test {
protected:
    InputWorld() : resources("/nonexistent") {
        engine::registerEngineTypes(registry);
        registry.add<Recorder>("Recorder")
            .op("Ping", &Recorder::Ping)
            .op("Say", &Recorder::Say)
            .op("Fail", &Recorder::Fail);
        engine::Services services;
        services.log = &log;
        world = std::make_unique<engine::World>(registry, resources, services);
    }

    Recorder& recorder(ObjectRef o, const std::string& label) {
        auto& r = static_cast<Recorder&>(world->addComponent(*o, "Recorder"));
        r.journal = &journal;
        r.label = label;
        return r;
    }
    // An object with a recorder, at a world position.
    ObjectRef object(const std::string& name, Vec2 at, ObjectRef parent = {}) {
        ObjectRef o = world->createObject(name, parent);
        o->setPosition({at.x, at.y, 0});
        recorder(o, name);
        return o;
    }
    // A button of 2 x 1 world units whose click pings the recorder on its own object.
    Button& button(const std::string& name, Vec2 at, ObjectRef parent = {}) {
        ObjectRef o = object(name, at, parent);
        o->setSize({2, 1});
        auto& b = o->addComponent<Button>();
        b.onClick.push_back({o->getComponent<Recorder>()->ref(), "Ping", {}});
        return b;
    }
    ObjectRef area(const std::string& name, Vec2 at, float radius, ObjectRef parent = {}) {
        ObjectRef o = object(name, at, parent);
        o->addComponent<CircleArea>().radius = radius;
        return o;
    }

    Vec2 screen(Vec2 at) const { return world->camera().worldToScreen({at.x, at.y, 0}); }
    void down(Vec2 at, int finger = 0) { world->input().pointerDown(finger, screen(at)); }
    void move(Vec2 at, int finger = 0) { world->input().pointerMove(finger, screen(at)); }
    void up(int finger = 0) { world->input().pointerUp(finger); }
    void frame() { world->step(1.0f / 60); }
    // The journal without the every-frame lines.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : journal)
            if (e.find(" update") == std::string::npos) out.push_back(e);
        return out;
    }

    platform::CapturingLog log;
    engine::Registry registry;
    engine::Resources resources;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> journal;
};

using Events = std::vector<std::string>;

TEST_F(InputWorld, ReleaseGoesToThePressedObjectWhereverTheFingerIs) {
    ObjectRef a = area("a", {0, 0}, 1);
    area("b", {3, 0}, 1);
    down({0.2f, 0});
    frame();
    EXPECT_EQ(events(), (Events{"a down"}));
    EXPECT_EQ(a->getComponent<Recorder>()->lastEvent.finger, 0);
    EXPECT_NEAR(a->getComponent<Recorder>()->lastEvent.world.x, 0.2f, 1e-4);

    move({3, 0});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"a down", "a up"})) << "b never hears of the finger";
    EXPECT_NEAR(a->getComponent<Recorder>()->lastEvent.world.x, 3.0f, 1e-4)
        << "the release carries where the finger came up";

    // A press on empty space goes nowhere, and so does its release.
    journal.clear();
    down({-3, 3});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), Events{});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(InputWorld, TheTopmostObjectUnderTheFingerTakesThePress) {
    // Three overlapping areas: a root, its child, and a later root. Without sorting
    // differences the one drawn last (latest in hierarchy order) is on top.
    ObjectRef first = area("first", {0, 0}, 2);
    area("child", {0.5f, 0}, 2, first);
    area("later", {1, 0}, 2);
    struct Case {
        Vec2 at;
        const char* expected;
    } cases[] = {
        {{-1.8f, 0}, "first down"},   // only the first root
        {{-1.2f, 0}, "child down"},   // first and its child: the child is drawn over it
        {{0.5f, 0}, "later down"},    // all three: the later root
    };
    for (const Case& c : cases) {
        journal.clear();
        down(c.at);
        frame();
        up();
        frame();
        ASSERT_FALSE(events().empty()) << c.expected;
        EXPECT_EQ(events().front(), c.expected);
    }
}

TEST_F(InputWorld, DrawingOrderBeatsHierarchyOrder) {
    // A popup built first but sorted above the rest takes the press from a later button.
    ObjectRef popup = world->createObject("popup");
    auto& canvas = popup->addComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 5;
    button("close", {0, 0}, popup);
    button("behind", {0, 0});
    down({0, 0});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"close down", "close up", "close ping"}));

    canvas.sortingOrder = -1;
    journal.clear();
    down({0, 0});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"behind down", "behind up", "behind ping"}));
}

TEST_F(InputWorld, ButtonsTakePressesBeforeAreasDrawnOverThem) {
    button("play", {0, 0});
    area("tile", {0, 0}, 1);  // later, so drawn on top of the button
    down({0.5f, 0});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"play down", "play up", "play ping"}));

    // Outside the button's rectangle the area's circle still takes the press.
    journal.clear();
    down({0, 0.8f});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"tile down", "tile up"}));
}

TEST_F(InputWorld, AButtonClicksOnlyWhenReleasedOverItWhileItTakesPresses) {
    enum Change { None, MoveOff, MoveOffAndBack, MakeNotInteractable, DeactivateParent, CoverOpens,
                  CoverOpensAndCloses };
    struct Case {
        const char* name;
        Change change;
        Events expected;
    } cases[] = {
        {"plain tap", None, {"ok down", "ok up", "ok ping"}},
        {"released outside", MoveOff, {"ok down", "ok up"}},
        {"moved off and back", MoveOffAndBack, {"ok down", "ok up", "ok ping"}},
        {"switched off while held", MakeNotInteractable, {"ok down", "ok up"}},
        {"hidden while held", DeactivateParent, {"ok down", "ok up"}},
        // A panel that opens over the held button (its backdrop takes presses) covers it.
        {"covered while held", CoverOpens, {"ok down", "ok up"}},
        {"covered and uncovered while held", CoverOpensAndCloses, {"ok down", "ok up", "ok ping"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRef panel = world->createObject("panel");
        Button& b = button("ok", {0, 0}, panel);
        ObjectRef cover = world->createObject("cover", panel);  // drawn above the button
        cover->setSize({4, 4});
        cover->addComponent<Button>();
        cover->setActive(false);
        journal.clear();
        down({0.9f, 0.4f});
        frame();
        if (c.change == CoverOpens || c.change == CoverOpensAndCloses) cover->setActive(true);
        if (c.change == CoverOpensAndCloses) cover->setActive(false);
        if (c.change == MoveOff || c.change == MoveOffAndBack) move({1.2f, 0});
        if (c.change == MoveOffAndBack) move({-0.9f, -0.4f});
        if (c.change == MakeNotInteractable) b.interactable = false;
        if (c.change == DeactivateParent) panel->setActive(false);
        frame();
        up();
        frame();
        EXPECT_EQ(events(), c.expected);
        world->destroy(panel);
        frame();
    }
}

TEST_F(InputWorld, ButtonsThatCannotBePressedLetThePressThrough) {
    area("board", {0, 0}, 3);
    Button& off = button("off", {-1, 0});
    off.interactable = false;
    ObjectRef hidden = world->createObject("hidden");
    hidden->setActive(false);
    button("inside hidden", {1, 0}, hidden);
    for (Vec2 at : {Vec2{-1, 0}, Vec2{1, 0}}) {
        journal.clear();
        down(at);
        frame();
        up();
        frame();
        EXPECT_EQ(events(), (Events{"board down", "board up"}));
    }
}

TEST_F(InputWorld, ButtonContainsItsRectangleScaledAndRotatedWithTheObject) {
    // A 100 x 40 design-pixel button under a parent that scales by 1/100 and turns 90 degrees:
    // in the world it is 0.4 wide and 1 high around (2, 1).
    ObjectRef root = world->createObject("root");
    root->setLocalScale({0.01f, 0.01f});
    root->setLocalRotation(90);
    ObjectRef o = world->createObject("b", root);
    o->setPosition({2, 1, 0});
    o->setSize({100, 40});
    const Button& b = o->addComponent<Button>();
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{2, 1}, true},       {{2.19f, 1.49f}, true}, {{1.81f, 0.51f}, true},
        {{2.25f, 1}, false},  {{2, 1.55f}, false},    {{2.45f, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.contains(c.point), c.inside) << c.point.x << "," << c.point.y;

    root->setLocalScale({0, 0.01f});
    EXPECT_FALSE(b.contains({2, 1})) << "a collapsed button holds nothing";
}

TEST_F(InputWorld, AMinimumHitSizeGrowsOnlyTheSidesThatAreSmaller) {
    // A 100 x 40 design-pixel button under a parent of 1/100 with a least hit size of 60: its
    // hit area is 1 x 0.6 world units around (2, 1), the width as drawn, the height grown.
    ObjectRef root = world->createObject("root");
    root->setLocalScale({0.01f, 0.01f});
    ObjectRef o = world->createObject("b", root);
    o->setPosition({2, 1, 0});
    o->setSize({100, 40});
    Button& b = o->addComponent<Button>();
    b.minHitSize = 60;
    EXPECT_EQ(b.hitSize(), (Vec2{100, 60}));
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{2, 1.29f}, true},   {{2, 0.71f}, true},  {{2.49f, 1.29f}, true},
        {{2, 1.31f}, false},  {{2.51f, 1}, false}, {{2, 0.69f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.contains(c.point), c.inside) << c.point.x << "," << c.point.y;

    // A press in the grown band is a press on the button: it clicks, and looks pressed
    // while held, its rectangle unchanged.
    recorder(o, "b");
    b.onClick.push_back({o->getComponent<Recorder>()->ref(), "Ping", {}});
    down({2, 1.25f});
    frame();
    EXPECT_TRUE(b.held());
    EXPECT_EQ(o->size(), (Vec2{100, 40}));
    up();
    frame();
    EXPECT_EQ(events(), (Events{"b down", "b up", "b ping"}));
}

TEST_F(InputWorld, ClickRunsEveryBindingInOrderEachInItsOwnBoundary) {
    ObjectRef target = object("target", {5, 5});
    ObjectRef doomed = object("doomed", {6, 6});
    Button& b = button("go", {0, 0});
    Recorder& t = *target->getComponent<Recorder>();
    b.onClick = {
        ButtonBinding{t.ref(), "Say", std::string("first")},
        ButtonBinding{doomed->getComponent<Recorder>()->ref(), "Ping", {}},
        ButtonBinding{t.ref(), "Fail", {}},
        ButtonBinding{{}, "Ping", {}},
        ButtonBinding{t.ref(), "Say", std::string("last")},
    };
    world->destroy(doomed);
    frame();
    journal.clear();

    b.click();
    EXPECT_EQ(events(), (Events{"target say first", "target say last"}));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines().at(0).find("missing object"), std::string::npos) << log.lines().at(0);
    EXPECT_NE(log.lines().at(0).find("button go -> Ping"), std::string::npos) << log.lines().at(0);
    EXPECT_NE(log.lines().at(1).find("index 4 of 2"), std::string::npos) << log.lines().at(1);
    EXPECT_NE(log.lines().at(2).find("missing object"), std::string::npos) << log.lines().at(2);
}

TEST_F(InputWorld, ABindingThatEditsTheButtonsListDoesNotDisturbTheClick) {
    // Bindings run from the list as it stood when the click began.
    class Editor : public engine::Component {
    public:
        Button* button = nullptr;
        void Clear() { button->onClick.clear(); }
    };
    registry.add<Editor>("Editor").op("Clear", &Editor::Clear);
    Button& b = button("edit", {0, 0});
    auto& ed = static_cast<Editor&>(world->addComponent(b.gameObject(), "Editor"));
    ed.button = &b;
    b.onClick.insert(b.onClick.begin(), ButtonBinding{ed.ref(), "Clear", {}});
    b.click();
    EXPECT_EQ(events(), (Events{"edit ping"}));
    EXPECT_TRUE(b.onClick.empty());
}

TEST_F(InputWorld, TwoFingersAreCountedAndEachReleaseGoesToItsOwnPress) {
    area("left", {-2, 0}, 1);
    area("right", {2, 0}, 1);
    auto& in = world->input();
    EXPECT_EQ(in.touchCount(), 0);
    down({-2, 0}, 0);
    down({2, 0}, 1);
    EXPECT_EQ(in.touchCount(), 0) << "queued events count only once dispatched";
    frame();
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), screen({-2, 0})) << "the first finger's position";

    move({-1, 1}, 0);
    frame();
    EXPECT_EQ(in.pointerPosition(), screen({-1, 1}));

    up(0);
    frame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.pointerPosition(), screen({2, 0})) << "the finger still down";
    up(1);
    frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), screen({2, 0})) << "the last known position stays";
    EXPECT_EQ(events(), (Events{"left down", "right down", "left up", "right up"}));

    // Stray events: an up or move of a finger that is not down changes nothing; a second down
    // of a finger already down ends its first press before the new one starts.
    journal.clear();
    up(3);
    move({0, 0}, 4);
    frame();
    EXPECT_EQ(in.touchCount(), 0);
    down({-2, 0});
    down({2, 0});
    frame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(events(), (Events{"left down", "left up", "right down"}));
}

TEST_F(InputWorld, EventsWithoutAFinitePositionAreDropped) {
    area("a", {0, 0}, 100);
    world->input().pointerDown(0, {std::numeric_limits<float>::quiet_NaN(), 5});
    world->input().pointerDown(1, {std::numeric_limits<float>::infinity(), 5});
    frame();
    EXPECT_EQ(world->input().touchCount(), 0);
    EXPECT_EQ(events(), Events{});
}

TEST_F(InputWorld, TheBackKeyIsDownOnlyInTheFrameItArrived) {
    auto& in = world->input();
    in.backKey();
    EXPECT_FALSE(in.backKeyDown()) << "not before its frame";
    frame();
    EXPECT_TRUE(in.backKeyDown());
    frame();
    EXPECT_FALSE(in.backKeyDown());
}

TEST_F(InputWorld, AThrowingPressHandlerIsLoggedAndTheGameGoesOn) {
    ObjectRef a = area("a", {0, 0}, 1);
    a->getComponent<Recorder>()->throwOnDown = true;
    recorder(a, "a2");  // a second component on the same object still hears the press
    down({0, 0});
    frame();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("Recorder.onPointerDown: press went wrong"),
              std::string::npos)
        << log.lines().front();
    EXPECT_EQ(events(), (Events{"a down", "a2 down"}));
    // The frame went on to its update hooks, and so do later frames and the release.
    EXPECT_EQ(journal.back(), "a2 update");
    journal.clear();
    up();
    frame();
    EXPECT_EQ(journal, (Events{"a up", "a2 up", "a update", "a2 update"}));
}

TEST_F(InputWorld, AnObjectDestroyedAfterThePressGetsNoRelease) {
    // Destroyed in an earlier frame, marked for destruction in the release frame, or destroyed
    // by its own press handler: the release reaches nobody and nothing is logged.
    for (int when = 0; when < 3; ++when) {
        SCOPED_TRACE(when);
        journal.clear();
        ObjectRef a = area("a", {0, 0}, 1);
        Button& b = a->addComponent<Button>();
        b.onClick.push_back({a->getComponent<Recorder>()->ref(), "Ping", {}});
        a->setSize({2, 2});
        if (when == 2) a->getComponent<Recorder>()->destroySelfOnDown = true;
        down({0, 0});
        frame();
        if (when == 0) {
            world->destroy(a);
            frame();
        }
        if (when == 1) world->destroy(a);
        up();
        frame();
        EXPECT_FALSE(a.alive());
        EXPECT_EQ(events(), (Events{"a down"}));
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace

TEST_F(InputWorld, AnAreaThatTakesNoPressesLetsThePressReachTheOneBelow) {
    // A tile: its own area takes presses, an inner child area only serves contacts.
    ObjectRef tile = area("tile", {0, 0}, 1);
    ObjectRef inner = area("inner", {0, 0}, 0.8f, tile);
    inner->getComponent<CircleArea>()->pointer = false;
    down({0.1f, 0});
    frame();
    up();
    frame();
    EXPECT_EQ(events(), (Events{"tile down", "tile up"}));
    // The zero-length ray cast still finds the inner area: it is drawn on top.
    EXPECT_EQ(world->physics().overlapPoint({0.1f, 0}), inner);
}
