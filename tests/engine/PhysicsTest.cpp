// Circle triggers: contacts when two areas begin to overlap, the re-check after a handler
// destroyed someone, switched-off areas, and the point query.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::CircleArea;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using testing_support::HeadlessWorld;

// Notes "self<-other:tag" for every contact; can destroy the other side or itself, or throw.
class Toucher : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    bool destroyOther = false;
    bool destroySelf = false;
    bool fail = false;

    void onTriggerEnter(GameObject& other) override {
        journal->push_back(gameObject().name() + "<-" + other.name() + ":" + other.tag());
        if (destroyOther) world().destroy(other.ref());
        if (destroySelf) world().destroy(object());
        if (fail) throw std::runtime_error("contact went wrong");
    }
};

class Triggers : public ::testing::Test {
protected:
    engine::World& world() { return w.world(); }

    ObjectRef area(const std::string& name, Vec2 at, float radius, ObjectRef parent = {}) {
        ObjectRef o = world().createObject(name, parent);
        o->setTag(name + "Tag");
        o->setPosition({at.x, at.y, 0});
        o->addComponent<CircleArea>().radius = radius;
        toucher(o);
        return o;
    }
    Toucher& toucher(ObjectRef o) {
        auto& t = o->addComponent<Toucher>();
        t.journal = &contacts;
        return t;
    }
    static CircleArea& areaOf(ObjectRef o) { return *o->getComponent<CircleArea>(); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(contacts);
        return out;
    }

    HeadlessWorld w;
    std::vector<std::string> contacts;
};

using Contacts = std::vector<std::string>;

TEST_F(Triggers, AContactComesOnlyWhenTwoAreasBeginToOverlap) {
    area("a", {0, 0}, 1);
    ObjectRef b = area("b", {5, 0}, 1);
    w.step();
    EXPECT_EQ(take(), Contacts{});

    b->setPosition({1.5f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Contacts{"a<-b:bTag", "b<-a:aTag"})) << "both sides, each told the other";

    b->setPosition({1.0f, 0.5f, 0});
    w.step(5);
    EXPECT_EQ(take(), Contacts{}) << "staying overlapped is no new contact";

    b->setPosition({2.5f, 0, 0});
    w.step();
    b->setPosition({1.9f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Contacts{"a<-b:bTag", "b<-a:aTag"})) << "apart and together again";

    // Areas born overlapping touch in their first step; two areas on one object never do.
    ObjectRef c = area("c", {0, 0.5f}, 0.5f);
    c->addComponent<CircleArea>().radius = 2;
    w.step();
    EXPECT_EQ(take(), (Contacts{"a<-c:cTag", "c<-a:aTag", "a<-c:cTag", "c<-a:aTag",
                                "b<-c:cTag", "c<-b:bTag"}));
}

TEST_F(Triggers, AnAreaTweenedThroughAnotherTouchesItOnce) {
    area("wall", {0, 0}, 0.5f);
    ObjectRef mover = area("mover", {-5, 0}, 0.5f);
    world().tweens().move(mover, {5, 0, 0}, 1.0f).setEase(engine::Ease::Linear);
    // Contacts are found after the tweens of the same frame: count frames to the first one.
    int frames = 0;
    while (contacts.empty() && frames < 120) {
        w.step();
        ++frames;
    }
    EXPECT_EQ(take(), (Contacts{"wall<-mover:moverTag", "mover<-wall:wallTag"}));
    EXPECT_NEAR(mover->position().x, -1.0f, 10.0f / 60.0f + 1e-3f)
        << "the contact came in the frame the circles first met";
    w.stepSeconds(1.0f);
    EXPECT_EQ(take(), Contacts{});
    EXPECT_FLOAT_EQ(mover->position().x, 5.0f);
}

TEST_F(Triggers, AHandlerThatDestroysTheOtherSideStopsItsContact) {
    // a's handler destroys b: b, and any component of a after the destroying one, hear nothing.
    ObjectRef a = area("a", {0, 0}, 1);
    a->getComponent<Toucher>()->destroyOther = true;
    toucher(a);
    ObjectRef b = area("b", {0.5f, 0}, 1);
    w.step();
    EXPECT_EQ(take(), (Contacts{"a<-b:bTag"}));
    EXPECT_FALSE(b.alive());

    // A handler that destroys its own object: the other side is not told either, and a later
    // contact of the same step with a third area is dropped as well.
    ObjectRef c = area("c", {10, 0}, 1);
    c->getComponent<Toucher>()->destroySelf = true;
    area("d", {11.2f, 0}, 0.5f);
    area("e", {8.8f, 0}, 0.5f);
    w.step();
    EXPECT_EQ(take(), (Contacts{"c<-d:dTag"}));
    EXPECT_FALSE(c.alive());
    EXPECT_TRUE(w.log.lines().empty());
}

TEST_F(Triggers, AThrowingHandlerIsLoggedAndTheOtherSideIsStillTold) {
    ObjectRef a = area("a", {0, 0}, 1);
    a->getComponent<Toucher>()->fail = true;
    area("b", {0.5f, 0}, 1);
    w.step();
    EXPECT_EQ(take(), (Contacts{"a<-b:bTag", "b<-a:aTag"}));
    EXPECT_TRUE(w.logContains("onTriggerEnter: contact went wrong"));
}

TEST_F(Triggers, AreasThatAreOffTakeNoPartAndCountAsNewWhenBackOn) {
    enum Off { Disabled, ObjectInactive, ParentInactive };
    for (Off off : {Disabled, ObjectInactive, ParentInactive}) {
        SCOPED_TRACE(static_cast<int>(off));
        ObjectRef holder = world().createObject("holder");
        ObjectRef a = area("a", {0, 0}, 1, holder);
        ObjectRef b = area("b", {0.5f, 0}, 1);
        auto setOn = [&](bool on) {
            if (off == Disabled) areaOf(a).enabled = on;
            if (off == ObjectInactive) a->setActive(on);
            if (off == ParentInactive) holder->setActive(on);
        };
        w.step();
        EXPECT_EQ(take().size(), 2u);

        setOn(false);
        EXPECT_FALSE(areaOf(a).participating());
        EXPECT_EQ(world().physics().overlapPoint({0, 0}), b) << "the point query skips it too";
        w.step(2);
        setOn(true);
        w.step();
        EXPECT_EQ(take(), (Contacts{"a<-b:bTag", "b<-a:aTag"})) << "switched back on: a new begin";

        world().destroy(holder);
        world().destroy(b);
        w.step();
        take();
    }
}

TEST_F(Triggers, AnAreaOfAnObjectBeingDestroyedTakesNoPart) {
    ObjectRef a = area("a", {0, 0}, 1);
    area("b", {5, 0}, 1);
    w.step();
    world().destroy(a);
    EXPECT_FALSE(areaOf(a).participating());
    EXPECT_FALSE(world().physics().overlapPoint({0, 0}));
}

TEST_F(Triggers, RadiusAndOffsetFollowTheObjectsWorldScale) {
    // Under a parent scaled (0.5, 2): radius 1 becomes 2 (largest axis), offset (1, 1) lands
    // at (0.5, 2) from the object.
    ObjectRef parent = world().createObject("parent");
    parent->setLocalScale({0.5f, 2});
    ObjectRef o = area("o", {3, 3}, 1, parent);
    CircleArea& a = areaOf(o);
    a.offsetX = 1;
    a.offsetY = 1;
    EXPECT_FLOAT_EQ(a.worldRadius(), 2);
    EXPECT_NEAR(a.worldCenter().x, 3.5f, 1e-5);
    EXPECT_NEAR(a.worldCenter().y, 5.0f, 1e-5);
    auto& physics = world().physics();
    EXPECT_EQ(physics.overlapPoint({3.5f, 6.9f}), o);
    EXPECT_FALSE(physics.overlapPoint({3.5f, 7.1f}));
    EXPECT_FALSE(physics.overlapPoint({3, 3 - 0.1f})) << "the object's own position is 2.16 away";
}

TEST_F(Triggers, ThePointQueryGivesTheTopmostAreaOrNothing) {
    ObjectRef first = area("first", {0, 0}, 2);
    ObjectRef child = area("child", {1, 0}, 2, first);
    ObjectRef later = area("later", {2, 0}, 2);
    auto& physics = world().physics();
    struct Case {
        Vec2 point;
        ObjectRef expected;
    } cases[] = {
        {{-1.5f, 0}, first},
        {{-0.5f, 0}, child},
        {{1, 0}, later},
        {{3.5f, 0}, later},
        {{0, 5}, ObjectRef{}},
    };
    for (const Case& c : cases) {
        ObjectRef hit = physics.overlapPoint(c.point);
        EXPECT_TRUE(hit == c.expected) << c.point.x << "," << c.point.y << " gave "
                                       << (hit ? hit->name() : std::string("nothing"));
    }
    // Hierarchy order, not creation order: an object moved to the front loses the top place.
    later->setParent(first);
    child->setParent({});
    EXPECT_TRUE(physics.overlapPoint({1, 0}) == child);

    // A sorting order above the rest wins over hierarchy order.
    auto& canvas = first->addComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 3;
    EXPECT_TRUE(physics.overlapPoint({1, 0}) == later) << "later now sits under first";
}

}  // namespace
