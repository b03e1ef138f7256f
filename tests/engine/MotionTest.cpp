// Motion that only changes how things are drawn: looks through the draw list, the look and
// colour tweens, pressed buttons, afterimages, panels that grow in and fade out, and objects
// kept on the real window's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Color;
using engine::DrawQuad;
using engine::DrawText;
using engine::ObjectRef;
using engine::Vec2;
using testing_support::HeadlessWorld;

class Motion : public ::testing::Test {
protected:
    engine::World& world() { return w.world(); }
    ObjectRef box(const std::string& name, ObjectRef parent = {}, Color colour = {1, 1, 1, 1}) {
        ObjectRef o = world().createObject(name, parent);
        o->setSize({1, 1});
        o->addComponent<engine::Image>().color = colour;
        return o;
    }
    const DrawQuad& quadOf(const engine::DrawList& list, const std::string& name) {
        for (const auto& item : list.items)
            if (item.object == name)
                if (const auto* q = std::get_if<DrawQuad>(&item.shape)) return *q;
        throw std::runtime_error("no quad of " + name);
    }
    bool drawn(const std::string& name) {
        for (const auto& item : world().drawList().items)
            if (item.object == name) return true;
        return false;
    }
    HeadlessWorld w;
};

TEST_F(Motion, LooksReachTheWholeSubtreeInDrawingOnly) {
    ObjectRef parent = box("parent", {}, {1, 0.5f, 0.5f, 1});
    ObjectRef child = box("child", parent, {0.5f, 1, 1, 0.8f});
    child->setLocalPosition({2, 0, 0});
    parent->setLook({0.5f, 0.5f, 2, {0, 1}});
    const engine::DrawList list = world().drawList();
    const DrawQuad& p = quadOf(list, "parent");
    const DrawQuad& c = quadOf(list, "child");
    EXPECT_EQ(p.color, (Color{0.5f, 0.25f, 0.25f, 0.5f}));
    EXPECT_EQ(c.color, (Color{0.25f, 0.5f, 0.5f, 0.4f})) << "opacity and shade multiply down";
    EXPECT_EQ(p.center, (Vec2{0, 1})) << "shifted";
    EXPECT_EQ(p.size, (Vec2{2, 2}));
    EXPECT_EQ(c.center, (Vec2{4, 1})) << "children scale about the object";
    EXPECT_EQ(parent->position().y, 0) << "the transform never sees the look";
    EXPECT_EQ(parent->lossyScale().x, 1);

    parent->setLook({0, 1, 1, {}});
    EXPECT_FALSE(drawn("parent"));
    EXPECT_FALSE(drawn("child")) << "a faded-out subtree draws nothing";
}

// While a tween changes a look's scale, the items below say which share of their size it
// gives (a backend draws what it made at rest, scaled); a look that rests at a scale (a held
// button, the current level) is a size of its own.
TEST_F(Motion, ItemsTellTheShareOfTheirSizeThatAScalingLookGives) {
    ObjectRef card = box("card");
    ObjectRef inner = box("inner", card);
    inner->setLook({1, 1, 2, {}});  // rests at twice its size
    engine::TextLabel& label = inner->addComponent<engine::TextLabel>();
    label.text = "Go";
    label.fontSize = 1;
    const auto textOf = [](const engine::DrawList& list) {
        for (const auto& item : list.items)
            if (const auto* t = std::get_if<DrawText>(&item.shape)) return *t;
        throw std::runtime_error("no text");
    };
    engine::DrawList list = world().drawList();
    EXPECT_EQ(quadOf(list, "card").lookScale, 1.0f) << "nothing moves";
    EXPECT_EQ(quadOf(list, "inner").lookScale, 1.0f) << "resting at a scale";
    EXPECT_EQ(quadOf(list, "inner").size, (Vec2{2, 2}));

    world().tweens().lookScale(card, 1, 0.2f).from(0.5f);
    w.step();
    list = world().drawList();
    const float now = card->look().scale;
    ASSERT_GT(now, 0.5f);
    ASSERT_LT(now, 1.0f);
    EXPECT_FLOAT_EQ(quadOf(list, "card").lookScale, now);
    EXPECT_FLOAT_EQ(quadOf(list, "inner").lookScale, now) << "the parent's share, not the child's rest";
    EXPECT_FLOAT_EQ(quadOf(list, "inner").size.x, 2 * now) << "the size drawn is the whole";
    EXPECT_FLOAT_EQ(textOf(list).lookScale, now);
    EXPECT_FLOAT_EQ(textOf(list).fontSize, 2 * now);

    w.stepSeconds(0.3f);
    list = world().drawList();
    EXPECT_EQ(quadOf(list, "inner").lookScale, 1.0f) << "at rest again";
    EXPECT_EQ(textOf(list).lookScale, 1.0f);
}

TEST_F(Motion, LookAndColourTweensEndWhereTheyAimAndReplaceTheirKind) {
    ObjectRef a = box("a");
    engine::Tweens& tweens = world().tweens();
    tweens.fade(a, 0.25f, 0.2f);
    tweens.shade(a, 0.5f, 0.2f);
    tweens.lookScale(a, 1.5f, 0.2f).from(0.5f);
    tweens.colour(a, {0, 0, 1, 1}, 0.2f);
    float value = -1;
    tweens.value(a, 10, 20, 0.2f, [&](float v) { value = v; }).setEase(engine::Ease::Linear);
    w.step();
    EXPECT_LT(a->look().scale, 1.0f) << "started from the given value";
    EXPECT_GT(value, 10);
    EXPECT_LT(value, 11);
    EXPECT_TRUE(world().animating());
    w.stepSeconds(0.25f);
    EXPECT_EQ(a->look(), (engine::Look{0.25f, 0.5f, 1.5f, {}}));
    EXPECT_EQ(a->getComponent<engine::Image>()->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(world().animating()) << "nothing left to move: a frame may rest";

    // A second fade takes over from where the first is; it never fights it.
    tweens.fade(a, 1, 1.0f);
    w.stepSeconds(0.1f);
    tweens.fade(a, 0, 0.1f).setEase(engine::Ease::Linear);
    EXPECT_EQ(tweens.running(), 1u);
    w.stepSeconds(0.2f);
    EXPECT_EQ(a->look().alpha, 0);

    // A colour tween wants an image or a text.
    ObjectRef bare = world().createObject("bare");
    EXPECT_THROW(tweens.colour(bare, {}, 0.1f), engine::MissingObject);
}

TEST_F(Motion, ADelayedLookWaitsAtItsStartAndAShakeEndsWhereItBegan) {
    ObjectRef a = box("a");
    ObjectRef b = box("b");
    engine::Tweens& tweens = world().tweens();
    tweens.lookScale(a, 1, 0.1f).from(0.6f).setDelay(0.3f);
    tweens.shake(b, 30, 3, 0.3f);
    w.stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(a->look().scale, 0.6f) << "waiting, at its start value";
    EXPECT_NE(b->look().offset.x, 0);
    EXPECT_EQ(b->position().x, 0) << "only the drawing shakes";
    w.stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(a->look().scale, 1);
    EXPECT_NEAR(b->look().offset.x, 0, 1e-4);
}

TEST_F(Motion, APressedButtonLooksPressedUntilReleasedAndKeepsItsRectangle) {
    struct Case {
        const char* name;
        bool feedback;
        bool releaseOff;  // the finger slides off before it comes up: no click
    } cases[] = {{"feedback", true, false}, {"slides off", true, true}, {"plain", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRef o = box(c.name);
        o->setSize({2, 1});
        auto& button = o->addComponent<engine::Button>();
        button.pressFeedback = c.feedback;
        w.press(c.name);
        w.stepSeconds(0.1f);
        EXPECT_TRUE(button.held());
        if (c.feedback) {
            EXPECT_FLOAT_EQ(o->look().scale, 0.93f);
            EXPECT_LT(o->look().shade, 1.0f);
            EXPECT_LT(quadOf(world().drawList(), c.name).color.r, 1.0f) << "drawn darker";
        } else {
            EXPECT_EQ(o->look(), engine::Look{});
        }
        EXPECT_EQ(o->size(), (Vec2{2, 1}));
        EXPECT_TRUE(button.contains(o->position().xy() + Vec2{0.99f, 0})) << "its edge still takes presses";
        if (c.releaseOff) w.dragAt({1079, 1919});
        w.release();
        EXPECT_FALSE(button.held());
        w.stepSeconds(0.05f);
        if (c.feedback) {
            EXPECT_GT(o->look().scale, 0.93f) << "springing back";
        }
        w.stepSeconds(0.4f);
        EXPECT_FLOAT_EQ(o->look().scale, 1);
        EXPECT_FLOAT_EQ(o->look().shade, 1);
        world().destroy(o);
        w.step();
    }
}

// Presses faster than the spring-back, and several fingers on one button, always end on the
// resting look: the look a press starts from is never taken as the one to come back to.
TEST_F(Motion, QuickPressesAndSeveralFingersSpringBackToTheSameLook) {
    struct Case {
        const char* name;
        int presses;
        int framesApart;  // between one press's release and the next press
        float restScale;  // 1: the design's look; else set by code (a level drawn larger)
    } cases[] = {{"2 presses", 2, 1, 1}, {"3 presses", 3, 2, 1}, {"10 presses", 10, 1, 1},
                 {"10 presses mid-spring", 10, 6, 1}, {"3 presses, larger at rest", 3, 1, 1.08f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRef o = box(c.name);
        auto& button = o->addComponent<engine::Button>();
        if (c.restScale != 1) button.setRestingLook(c.restScale, 1);
        for (int k = 0; k < c.presses; ++k) {
            w.press(c.name);
            EXPECT_TRUE(button.held());
            w.release();
            w.step(c.framesApart);
        }
        w.press(c.name);
        w.stepSeconds(0.2f);
        EXPECT_FLOAT_EQ(o->look().scale, c.restScale * 0.93f) << "pressed as the first press";
        EXPECT_FLOAT_EQ(o->look().shade, 0.82f);
        w.release();
        w.stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(o->look().scale, c.restScale);
        EXPECT_FLOAT_EQ(o->look().shade, 1);
        EXPECT_FALSE(world().animating());
        world().destroy(o);
        w.step();
    }
}

TEST_F(Motion, AButtonHeldByTwoFingersStaysPressedUntilBothLift) {
    struct Case {
        const char* name;
        bool firstUpFirst;  // lifted in the order they pressed, else the other way round
        bool together;      // both lifted in one frame
    } cases[] = {{"in order", true, false}, {"reverse order", false, false}, {"together", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRef o = box(c.name);
        o->setSize({2, 1});
        auto& button = o->addComponent<engine::Button>();
        w.press(c.name, 0);
        w.pressAt(w.screenPointOf(c.name) + Vec2{20, 0}, 1);
        w.stepSeconds(0.2f);
        EXPECT_FLOAT_EQ(o->look().scale, 0.93f);
        if (c.together) {
            world().input().pointerUp(0);
            world().input().pointerUp(1);
            w.step();
        } else {
            w.release(c.firstUpFirst ? 0 : 1);
            w.stepSeconds(0.5f);
            EXPECT_TRUE(button.held()) << "one finger still holds it";
            EXPECT_FLOAT_EQ(o->look().scale, 0.93f);
            w.release(c.firstUpFirst ? 1 : 0);
        }
        EXPECT_FALSE(button.held());
        w.stepSeconds(0.5f);
        EXPECT_EQ(o->look(), engine::Look{});
        world().destroy(o);
        w.step();
    }
}

// An invisible tap area over a pill presses the pill: the pill and what it holds are drawn
// pressed, the tap area's own look stays, and all spring back on release.
TEST_F(Motion, AButtonCanPressAnotherObjectsLook) {
    ObjectRef pill = box("pill");
    box("icon", pill);
    ObjectRef tap = world().createObject("tap", pill);
    tap->setSize({3, 1});
    auto& button = tap->addComponent<engine::Button>();
    button.pressedLook = pill;
    w.press("tap");
    w.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(pill->look().scale, 0.93f);
    EXPECT_EQ(tap->look(), engine::Look{});
    EXPECT_LT(quadOf(world().drawList(), "icon").color.r, 1.0f) << "what the pill holds is drawn darker";
    w.release();
    w.stepSeconds(0.4f);
    EXPECT_EQ(pill->look(), engine::Look{});
}

TEST_F(Motion, APanelGrowsInWhenShownAndItsAfterimageFadesWhenHidden) {
    ObjectRef panel = box("panel");
    panel->addComponent<engine::PanelMotion>();
    box("inside", panel);
    panel->setActive(false);
    EXPECT_TRUE(world().drawList().items.empty()) << "hidden as it is set up: no motion";
    EXPECT_FALSE(world().animating());
    w.step(2);

    panel->setActive(true);
    EXPECT_TRUE(panel->activeSelf()) << "shown at once, as the game says";
    EXPECT_LT(panel->look().alpha, 0.01f);
    w.stepSeconds(0.1f);
    EXPECT_GT(panel->look().alpha, 0.3f);
    EXPECT_LT(panel->look().scale, 1.05f);
    w.stepSeconds(0.2f);
    EXPECT_EQ(panel->look(), engine::Look{});

    panel->setActive(false);
    EXPECT_EQ(panel->look(), engine::Look{}) << "ready to show again";
    // Hidden at once; a picture of it fades out on top.
    EXPECT_EQ(world().find("inside"), ObjectRef{});
    w.step();
    const engine::DrawList fading = world().drawList();
    EXPECT_TRUE(fading.items.empty());
    ASSERT_EQ(fading.overlays.size(), 1u);
    ASSERT_EQ(fading.overlays.front().items->size(), 2u);
    EXPECT_EQ(quadOf({*fading.overlays.front().items, {}}, "inside").color.a, 1.0f) << "the picture as it was";
    EXPECT_LT(fading.overlays.front().alpha, 1.0f) << "fading";
    EXPECT_FALSE(fading.overlays.front().opaque) << "only the panel: the screen shows around it";
    EXPECT_TRUE(world().animating());
    w.stepSeconds(0.3f);
    EXPECT_TRUE(world().drawList().overlays.empty());
    EXPECT_FALSE(world().animating());
}

// A closed panel's picture takes the panel's place in drawing order: what the design puts
// above the panel (by canvas order, or later in the hierarchy) stays above it as it fades.
TEST_F(Motion, AClosedPanelsPictureFadesInThePanelsPlace) {
    struct Root {
        const char* name;
        int order;  // with an overriding canvas of this order; 0: none
    };
    const struct {
        const char* name;
        std::vector<Root> roots;  // "panel" is the panel
        const char* nextAbove;    // the first item drawn after the picture; "": none, on top
    } cases[] = {
        {"between siblings", {{"below", 0}, {"panel", 0}, {"above", 0}}, "above"},
        {"under a counter ordered above it", {{"counter", 35}, {"below", 0}, {"panel", 20}}, "counter"},
        {"top-most", {{"below", 0}, {"panel", 50}, {"later", 10}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld fresh;
        engine::World& wd = fresh.world();
        ObjectRef panel;
        for (const Root& r : c.roots) {
            ObjectRef o = wd.createObject(r.name);
            o->setSize({1, 1});
            o->addComponent<engine::Image>();
            if (r.order != 0) {
                auto& canvas = o->addComponent<engine::Canvas>();
                canvas.overrideSorting = true;
                canvas.sortingOrder = r.order;
            }
            if (std::string(r.name) == "panel") panel = o;
        }
        ObjectRef inside = wd.createObject("inside", panel);
        inside->setSize({1, 1});
        inside->addComponent<engine::Image>();
        panel->addComponent<engine::PanelMotion>();
        fresh.step(2);

        panel->setActive(false);
        fresh.step();
        const engine::DrawList list = wd.drawList();
        ASSERT_EQ(list.overlays.size(), 1u);
        const std::size_t at = list.overlays.front().before;
        if (*c.nextAbove == 0) {
            EXPECT_GE(at, list.items.size()) << "over everything, as a top-most panel always was";
        } else {
            ASSERT_LT(at, list.items.size());
            EXPECT_EQ(list.items.at(at).object, c.nextAbove);
        }
        for (std::size_t i = 0; i < std::min(at, list.items.size()); ++i)
            EXPECT_NE(list.items[i].object, c.nextAbove);

        // Shown again while its picture still fades (and itself faded in from nothing): the
        // picture keeps the place.
        panel->setActive(true);
        EXPECT_EQ(wd.drawList().overlays.front().before, at);
        // Gone: the picture fades out over everything.
        wd.destroy(panel);
        fresh.step();
        ASSERT_EQ(wd.drawList().overlays.size(), 1u);
        EXPECT_EQ(wd.drawList().overlays.front().before, engine::kNoPlace);
    }
}

TEST_F(Motion, AScreenFadeKeepsAPictureOfTheScreenBeforeOnTop) {
    HeadlessWorld game;  // the shipped designs
    game.load("levels");
    game.step();  // as shown once its start hooks' changes are drawn
    const std::size_t alone = game.drawList().items.size();
    game.world().setScreenFade(0.25f);
    game.world().loadScreen("levels");
    game.step();
    EXPECT_EQ(game.world().currentScreen(), "levels") << "the new screen is there at once";
    const engine::DrawList list = game.drawList();
    EXPECT_FALSE(list.items.empty());
    ASSERT_EQ(list.overlays.size(), 1u);
    EXPECT_EQ(list.overlays.front().items->size(), alone) << "a picture of the screen before";
    EXPECT_TRUE(list.overlays.front().opaque) << "the whole frame as it was shown";
    game.stepSeconds(0.3f);
    EXPECT_TRUE(game.drawList().overlays.empty());
}

// A front end may hold the fade while it gets the new screen's pictures ready: the picture
// of the screen before stays whole (the new screen takes input as usual), and the fade then
// runs its full time. A panel's closing picture is not held.
TEST_F(Motion, AHeldScreenFadeWaitsWholeThenRunsItsFullTime) {
    HeadlessWorld game;
    game.load("levels");
    game.world().setScreenFade(0.25f);
    game.world().loadScreen("levels");
    game.step();
    game.world().holdScreenFade(true);
    game.stepSeconds(1.0f);
    ASSERT_EQ(game.drawList().overlays.size(), 1u);
    EXPECT_FLOAT_EQ(game.drawList().overlays.front().alpha, 1) << "held at its start";
    EXPECT_TRUE(game.world().animating()) << "frames go on while it waits";
    game.world().holdScreenFade(false);
    game.stepSeconds(0.2f);
    ASSERT_EQ(game.drawList().overlays.size(), 1u) << "not over before its time";
    EXPECT_LT(game.drawList().overlays.front().alpha, 1);
    game.stepSeconds(0.1f);
    EXPECT_TRUE(game.drawList().overlays.empty());
}

// What a screen may show later: every hidden subtree below a shown object, as if shown;
// nothing of what is shown, nothing of a subtree that is gone.
TEST_F(Motion, TheHiddenListHoldsWhatHiddenPanelsWouldDraw) {
    ObjectRef shown = world().createObject("shown");
    shown->addComponent<engine::Image>();
    ObjectRef panel = world().createObject("panel", shown);
    panel->addComponent<engine::Image>();
    ObjectRef card = world().createObject("card", panel);
    card->addComponent<engine::Image>();
    ObjectRef hiddenRoot = world().createObject("hiddenRoot");
    hiddenRoot->addComponent<engine::Image>();
    panel->setActive(false);
    hiddenRoot->setActive(false);
    w.step();
    std::vector<std::string> drawn;
    for (const auto& item : engine::buildHiddenDrawList(world()).items) drawn.push_back(item.object);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"card", "hiddenRoot", "panel"}));
    world().destroy(panel);
    w.step();
    drawn.clear();
    for (const auto& item : engine::buildHiddenDrawList(world()).items) drawn.push_back(item.object);
    EXPECT_EQ(drawn, (std::vector<std::string>{"hiddenRoot"}));
}

TEST_F(Motion, AnchorsFollowTheWindowsEdgesAndABackgroundFillsIt) {
    // A canvas as screens have: design pixels, 1/192 of a world unit.
    ObjectRef canvas = world().createObject("canvas");
    canvas->setLocalScale({1.0f / 192, 1.0f / 192});
    ObjectRef top = world().createObject("top", canvas);
    top->setLocalPosition({0, 800, 0});
    top->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Top;
    ObjectRef bottom = world().createObject("bottom", canvas);
    bottom->setLocalPosition({0, -800, 0});
    bottom->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Bottom;
    ObjectRef back = world().createObject("back", canvas);
    back->setSize({1080, 1920});
    back->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Fill;
    w.step();
    EXPECT_FLOAT_EQ(top->localPosition().y, 800) << "the design's own shape: nothing moves";

    const struct {
        const char* shape;
        Vec2 lo, hi;
        float topY, bottomY, backW, backH;
    } cases[] = {
        // A window of another shape: the background reaches 6 pixels past each edge.
        {"tall phone", {0, -210}, {1080, 2130}, 1010, -1010, 1092, 2352},
        {"landscape", {-1200, 0}, {2280, 1920}, 800, -800, 3492, 1932},
        {"back to 9:16", {0, 0}, {1080, 1920}, 800, -800, 1080, 1920},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        world().camera().setVisibleArea(c.lo, c.hi);
        w.step();
        w.step();  // applied once per change, not once per frame
        EXPECT_NEAR(top->localPosition().y, c.topY, 1e-2);
        EXPECT_NEAR(bottom->localPosition().y, c.bottomY, 1e-2);
        EXPECT_NEAR(back->size().x, c.backW, 1e-2);
        EXPECT_NEAR(back->size().y, c.backH, 1e-2);
        EXPECT_NEAR(back->localPosition().y, 0, 1e-2);
    }
    EXPECT_THROW(engine::parseScreenEdge("middle"), std::invalid_argument);
}

// A bottom inset that comes (or goes) over a quarter second: the objects on the bottom edge
// rise with it, eased out (more than half-way at half the time), settle exactly where an inset
// set at once puts them, and the world is animating only while it moves. A window's new shape
// in the middle of it is laid out in that same frame.
TEST_F(Motion, ABottomInsetEasesOutAndTheBottomEdgeFollowsIt) {
    ObjectRef canvas = world().createObject("canvas");
    canvas->setLocalScale({1.0f / 192, 1.0f / 192});
    ObjectRef bottom = world().createObject("bottom", canvas);
    bottom->setLocalPosition({0, -800, 0});
    bottom->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Bottom;
    ObjectRef roomy = world().createObject("roomy", canvas);
    roomy->setLocalPosition({0, -900, 0});
    auto& kept = roomy->addComponent<engine::ScreenAnchor>();
    kept.edge = engine::ScreenEdge::Bottom;
    kept.insetRoom = 100;
    engine::Camera& camera = world().camera();
    w.step();
    EXPECT_FALSE(world().animating());

    const struct {
        const char* what;
        float inset, bottomY, roomyY;  // at rest
    } moves[] = {{"the banner comes", 150, -650, -850}, {"it goes", 0, -800, -900}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        const float fromY = bottom->localPosition().y;
        camera.easeBottomInset(m.inset, 0.25f);
        EXPECT_EQ(camera.bottomInsetTarget(), m.inset);
        EXPECT_TRUE(world().animating()) << "a frame drawn now differs";
        EXPECT_EQ(world().secondsUntilChange(), 0);
        w.step(8);  // 0.133 s
        const float share = (bottom->localPosition().y - fromY) / (m.bottomY - fromY);
        EXPECT_GT(share, 0.6f) << "eased out: quick at first";
        EXPECT_LT(share, 1.0f) << "still on its way";
        EXPECT_TRUE(world().animating());
        w.step(8);
        EXPECT_EQ(camera.bottomInset(), m.inset) << "exactly there";
        EXPECT_FLOAT_EQ(bottom->localPosition().y, m.bottomY);
        EXPECT_FLOAT_EQ(roomy->localPosition().y, m.roomyY);
        EXPECT_FALSE(world().animating()) << "at rest: nothing more to draw";
        const engine::Vec3 at = bottom->localPosition();
        camera.easeBottomInset(m.inset, 0.25f);  // the same room again: nothing starts
        EXPECT_FALSE(world().animating());
        w.step(4);
        EXPECT_EQ(bottom->localPosition(), at);
    }

    // A taller window in the middle of the motion: its new bottom edge at once, the inset
    // easing on from where it stood.
    camera.easeBottomInset(150, 0.25f);
    w.step(5);
    const float inset = camera.bottomInset();
    camera.setVisibleArea({0, -200}, {1080, 2120});
    w.step();
    EXPECT_GT(camera.bottomInset(), inset);
    EXPECT_NEAR(bottom->localPosition().y, -800 - 200 + camera.bottomInset(), 1e-2) << "the new edge, this frame";
    w.stepSeconds(0.3f);
    EXPECT_NEAR(bottom->localPosition().y, -1000 + 150, 1e-2);
    EXPECT_FALSE(world().animating());

    // Set at once: no motion.
    camera.setBottomInset(0);
    EXPECT_FALSE(world().animating());
    w.step();
    EXPECT_NEAR(bottom->localPosition().y, -1000, 1e-2);
}

TEST_F(Motion, AFilledBackgroundKeepsItsPicturesShapeAndItsGround) {
    ObjectRef canvas = world().createObject("canvas");
    canvas->setLocalScale({1.0f / 192, 1.0f / 192});
    ObjectRef back = world().createObject("back", canvas);
    back->setSize({1080, 1920});
    back->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Fill;
    auto picture = std::make_shared<engine::Picture>();
    picture->name = "sky";
    picture->nativeSize = {540, 960};
    back->addComponent<engine::Image>().picture = picture;
    // The same stretched rectangle without a picture: nothing to keep the shape of.
    ObjectRef plain = box("plain", canvas);
    plain->setSize({1080, 1920});
    plain->addComponent<engine::ScreenAnchor>().edge = engine::ScreenEdge::Fill;

    const struct {
        const char* shape;
        Vec2 lo, hi;
        bool cutsTop;  // else the sides, evenly
    } cases[] = {
        {"design's own", {0, 0}, {1080, 1920}, false},
        {"tall phone", {0, -210}, {1080, 2130}, false},
        {"landscape", {-1200, 0}, {2280, 1920}, true},
        {"square", {-420, 0}, {1500, 1920}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        world().camera().setVisibleArea(c.lo, c.hi);
        w.step();
        const engine::DrawList list = w.drawList();
        const DrawQuad& q = quadOf(list, "back");
        const Vec2 shown{q.cropMax.x - q.cropMin.x, q.cropMax.y - q.cropMin.y};
        // What is drawn is the picture's own shape: the shown part, at the rectangle's size,
        // has the picture's proportions.
        EXPECT_NEAR((q.size.x / shown.x) / (q.size.y / shown.y), 540.0f / 960.0f, 1e-3);
        EXPECT_NEAR(q.cropMax.y, 1, 1e-6) << "the ground at the bottom always shows";
        if (c.cutsTop) {
            EXPECT_GT(q.cropMin.y, 0);
            EXPECT_FLOAT_EQ(q.cropMin.x, 0);
            EXPECT_FLOAT_EQ(q.cropMax.x, 1);
        } else {
            EXPECT_FLOAT_EQ(q.cropMin.y, 0);
            EXPECT_NEAR(q.cropMin.x, 1 - q.cropMax.x, 1e-6) << "cut evenly from both sides";
        }
        const DrawQuad& p = quadOf(list, "plain");
        EXPECT_EQ(p.cropMin, (Vec2{0, 0}));
        EXPECT_EQ(p.cropMax, (Vec2{1, 1}));
    }
}

}  // namespace

// Where a wide window cuts a filled picture in height is the design's choice: its top band
// away (the default, keep the ground), both bands evenly, or its bottom band away; a tall
// window cuts its sides evenly whatever the choice, and the design's own shape nothing.
TEST_F(Motion, AFilledBackgroundKeepsTheBandItsDesignChose) {
    ObjectRef canvas = world().createObject("canvas");
    canvas->setLocalScale({1.0f / 192, 1.0f / 192});
    const struct {
        const char* name;
        engine::FillKeep keep;
        float top;  // the share of the picture's height cut from its top, of all that is cut
    } keeps[] = {{"bottom", engine::FillKeep::Bottom, 1},
                 {"center", engine::FillKeep::Center, 0.5f},
                 {"top", engine::FillKeep::Top, 0}};
    for (const auto& k : keeps) {
        ObjectRef back = world().createObject(k.name, canvas);
        back->setSize({1080, 1920});
        auto& anchor = back->addComponent<engine::ScreenAnchor>();
        anchor.edge = engine::ScreenEdge::Fill;
        anchor.keep = k.keep;
        auto picture = std::make_shared<engine::Picture>();
        picture->name = "sky";
        picture->nativeSize = {540, 960};
        back->addComponent<engine::Image>().picture = picture;
    }
    const struct {
        const char* shape;
        Vec2 lo, hi;
        float heightShown;  // share of the picture's height a wide window shows; 1: none cut
    } shapes[] = {
        {"design's own", {0, 0}, {1080, 1920}, 1},
        {"tall phone", {0, -210}, {1080, 2130}, 1},
        // The rectangle is 6 pixels past every edge: (3480 + 12) x (1920 + 12) pixels.
        {"landscape", {-1200, 0}, {2280, 1920}, (1932.0f / 3492.0f) / (960.0f / 540.0f)},
        {"square", {-420, 0}, {1500, 1920}, (1932.0f / 1932.0f) / (960.0f / 540.0f)},
    };
    for (const auto& s : shapes) {
        world().camera().setVisibleArea(s.lo, s.hi);
        w.step();
        const engine::DrawList list = w.drawList();
        for (const auto& k : keeps) {
            SCOPED_TRACE(std::string(s.shape) + ", keep " + k.name);
            const DrawQuad& q = quadOf(list, k.name);
            const float cut = 1 - s.heightShown;
            EXPECT_NEAR(q.cropMax.y - q.cropMin.y, s.heightShown, 1e-4);
            EXPECT_NEAR(q.cropMin.y, cut * k.top, 1e-4);
            EXPECT_NEAR(1 - q.cropMax.y, cut * (1 - k.top), 1e-4);
            if (s.heightShown < 1) {
                EXPECT_FLOAT_EQ(q.cropMin.x, 0);
                EXPECT_FLOAT_EQ(q.cropMax.x, 1);
            } else {
                EXPECT_NEAR(q.cropMin.x, 1 - q.cropMax.x, 1e-6) << "sides cut evenly, if at all";
            }
            // What is drawn keeps the picture's own shape.
            const Vec2 shown{q.cropMax.x - q.cropMin.x, q.cropMax.y - q.cropMin.y};
            EXPECT_NEAR((q.size.x / shown.x) / (q.size.y / shown.y), 540.0f / 960.0f, 1e-3);
        }
    }
    EXPECT_EQ(engine::parseFillKeep("center"), engine::FillKeep::Center);
    for (const char* bad : {"centre", "middle", "Bottom", ""})
        EXPECT_THROW(engine::parseFillKeep(bad), std::invalid_argument) << bad;
}
