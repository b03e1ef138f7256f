// The per-frame draw list: what each UI element emits, in world units, and the drawing order
// by sorting layer, order and hierarchy, plus the sort key input routing relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Canvas;
using engine::DrawLine;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;
using engine::GameObject;
using engine::Image;
using engine::LineDrawer;
using engine::TextLabel;
using engine::Vec2;
using engine::Vec3;

// World units per design unit: 1920 design units come to 10 world units.
constexpr float kDesignScale = 1.0f / 192.0f;

class DrawListTest : public ::testing::Test {
protected:
    // The order of the names is the drawing order, and a layer's index is its place here, so
    // Default is 0 and TopMost draws last. The expected orders below rest on this list.
    DrawListTest() { world().setSortingLayers({"Default", "ClineP", "TopMost"}); }

    engine::World& world() { return hw.world(); }

    // Without a parent the object becomes a root. Siblings keep the order in which they are made,
    // and that order settles ties between equal sorting keys, so the order of calls in a test
    // matters.
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return world().createObject(name, parent ? parent->ref() : engine::ObjectRef{}).get();
    }
    // With override false the layer and order count just where this is the root-most canvas; on a
    // nested object they are ignored.
    Canvas& canvas(GameObject& o, const std::string& layer, int order, bool override) {
        auto& c = o.addComponent<Canvas>();
        c.sortingLayer = layer;
        c.sortingOrder = order;
        c.overrideSorting = override;
        return c;
    }
    // The image gets no picture, yet it still emits a quad, so the ordering tests need no picture
    // files.
    GameObject& imageObject(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = make(name, parent);
        o.addComponent<Image>();
        return o;
    }

    // Builds a new list on every call, so a test can change the scene and ask again. Names stand
    // for items, which works as long as each object draws once and has its own name.
    std::vector<std::string> drawOrder() {
        std::vector<std::string> names;
        for (const auto& item : hw.drawList().items) names.push_back(item.object);
        return names;
    }

    testing_support::HeadlessWorld hw;
};

// The list must outlive the reference, so a temporary list is refused.
template <class Shape>
const Shape& only(DrawList&&) = delete;
// Returns the single item's shape by reference into the list. The throw after the failed check
// keeps front() from being called on an empty list, and std::get throws if the item holds another
// kind of shape.
template <class Shape>
const Shape& only(const DrawList& list) {
    EXPECT_EQ(list.items.size(), 1u);
    if (list.items.size() != 1) throw std::runtime_error("expected one item");
    return std::get<Shape>(list.items.front().shape);
}

// ---------------------------------------------------------------- order

struct RootCanvas {
    std::string name;
    std::string layer;
    int order;
};

struct OrderCase {
    const char* what;
    std::vector<RootCanvas> roots;  // each gets an image child named after it + "/img"
    std::vector<std::string> expected;
};

// GoogleTest finds this by name and uses it to print the parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from Test, so the table adds the parameter through
// WithParamInterface instead of TestWithParam.
class DrawOrderTable : public DrawListTest, public ::testing::WithParamInterface<OrderCase> {};

// The roots are made in the order listed, which becomes their hierarchy order. A canvas draws
// nothing itself, so the images below the roots are the only names in the result, each sorted by
// its root's canvas.
TEST_P(DrawOrderTable, SortsByLayerThenOrderThenHierarchy) {
    const OrderCase& c = GetParam();
    for (const RootCanvas& r : c.roots) {
        GameObject& root = make(r.name);
        canvas(root, r.layer, r.order, false);
        imageObject(r.name + "/img", &root);
    }
    EXPECT_EQ(drawOrder(), c.expected) << c.what;
}

// Layer is compared first, then order, then hierarchy. In the seven-root case d and f come first
// at Default -1, then a, b and e at Default 5. g follows in spite of its order of -3, because
// ClineP is a later layer, and c in TopMost ends the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrderTable,
    ::testing::Values(
        OrderCase{"same layer and order: hierarchy order",
                  {{"a", "Default", 0}, {"b", "Default", 0}},
                  {"a/img", "b/img"}},
        OrderCase{"a later layer draws on top whatever the hierarchy",
                  {{"top", "TopMost", 0}, {"line", "ClineP", 0}, {"base", "Default", 9}},
                  {"base/img", "line/img", "top/img"}},
        OrderCase{"within a layer the greater order draws later",
                  {{"five", "Default", 5}, {"minus", "Default", -2}, {"zero", "Default", 0}},
                  {"minus/img", "zero/img", "five/img"}},
        OrderCase{"equal keys keep hierarchy order around others",
                  {{"x", "TopMost", 1}, {"y", "Default", 0}, {"z", "TopMost", 1}},
                  {"y/img", "x/img", "z/img"}},
        OrderCase{"a lower pair that comes late goes before all, its items in hierarchy order",
                  {{"a", "Default", 5}, {"b", "Default", 5}, {"c", "TopMost", 0}, {"d", "Default", -1},
                   {"e", "Default", 5}, {"f", "Default", -1}, {"g", "ClineP", -3}},
                  {"d/img", "f/img", "a/img", "b/img", "e/img", "g/img", "c/img"}},
        OrderCase{"an unknown layer sorts as Default",
                  {{"nowhere", "NoSuchLayer", 0}, {"default", "Default", 0}},
                  {"nowhere/img", "default/img"}}),
    [](const ::testing::TestParamInfo<OrderCase>& param) {
        // GoogleTest allows only letters, digits and underscores in a test name, so the
        // descriptions with their spaces cannot serve and the index is used.
        return "case" + std::to_string(param.index);
    });

TEST_F(DrawListTest, ManyDistinctOrdersStillSortStably) {
    // More distinct (layer, order) pairs than a screen uses: orders 39 down to 0, each twice.
    std::vector<std::string> expected;
    // The scene is built from the greatest order down, so the list has to turn 40 groups round
    // while keeping "first" ahead of "second" inside each.
    for (int order = 39; order >= 0; --order)
        for (const char* copy : {"first", "second"}) {
            GameObject& root = make(std::to_string(order) + copy);
            canvas(root, "Default", order, false);
            imageObject(root.name() + "/img", &root);
        }
    for (int order = 0; order <= 39; ++order)
        for (const char* copy : {"first", "second"}) expected.push_back(std::to_string(order) + copy + "/img");
    EXPECT_EQ(drawOrder(), expected);
}

TEST_F(DrawListTest, ParentsDrawBeforeChildrenAndChildrenBeforeLaterSiblings) {
    GameObject& panel = imageObject("panel");
    GameObject& row = imageObject("row", &panel);
    imageObject("cell", &row);
    imageObject("footer", &panel);
    imageObject("after");
    // A parent, then each child with its whole subtree: cell comes before footer because row's
    // branch is finished before panel's next child.
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"panel", "row", "cell", "footer", "after"}));
}

TEST_F(DrawListTest, NearestOverrideCanvasDecidesElseTheRootMostCanvas) {
    GameObject& ui = make("ui");
    canvas(ui, "Default", 3, false);
    GameObject& tile = imageObject("tile", &ui);
    // A nested canvas without override does not change anything: the root canvas decides.
    GameObject& plain = imageObject("plain", &tile);
    canvas(plain, "TopMost", 50, false);
    // The tile's letter has its own canvas that overrides its parents' sorting.
    GameObject& letter = make("letter", &tile);
    canvas(letter, "TopMost", 0, true);
    letter.addComponent<TextLabel>().text = "A";
    // Has no canvas of its own, so it takes TopMost 0 from the letter above it.
    imageObject("under letter", &letter);
    // An override nested in an override: the nearest one wins.
    GameObject& deeper = imageObject("deeper", &letter);
    canvas(deeper, "ClineP", 7, true);
    imageObject("later sibling", &ui);

    const DrawList list = hw.drawList();
    std::vector<std::string> names;
    for (const auto& item : list.items) names.push_back(item.object);
    // Three groups: tile, plain and later sibling at Default 3, then deeper at ClineP 7, then
    // letter and under letter at TopMost 0. deeper is a child of letter and still draws beneath
    // it, since its own override puts it in a lower layer.
    EXPECT_EQ(names, (std::vector<std::string>{"tile", "plain", "later sibling", "deeper", "letter",
                                               "under letter"}));
    // Returns a copy of the named item. A missing name throws, so a wrong list fails here with
    // that name in the message.
    const auto item = [&list](const std::string& name) {
        for (const auto& i : list.items)
            if (i.object == name) return i;
        throw std::runtime_error("nothing drawn for " + name);
    };
    EXPECT_EQ(item("plain").layer, 0) << "the root canvas decides";
    EXPECT_EQ(item("plain").order, 3);
    const int topMost = world().sortingLayerIndex("TopMost");
    EXPECT_EQ(item("letter").layer, topMost);
    EXPECT_EQ(item("under letter").layer, topMost) << "inherits the override above it";
    EXPECT_EQ(item("deeper").layer, world().sortingLayerIndex("ClineP"));
    EXPECT_EQ(item("deeper").order, 7);
}

TEST_F(DrawListTest, InactiveOrDyingObjectsHideTheirWholeSubtree) {
    GameObject& shown = imageObject("shown");
    GameObject& hidden = imageObject("hidden");
    imageObject("child of hidden", &hidden);
    GameObject& dying = imageObject("dying");
    imageObject("child of dying", &dying);
    // This hides the image alone: its object stays active, and its parent "shown" is still drawn.
    imageObject("child of shown", &shown).getComponent<Image>()->visible = false;
    hidden.setActive(false);
    world().destroy(dying.ref());  // marked now, gone at the frame's end

    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"shown"}));
    hidden.setActive(true);
    // Switching the parent back on brings its child back as well, while the dying pair stays out
    // although no frame has ended yet.
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"shown", "hidden", "child of hidden"}));
}

TEST_F(DrawListTest, OneObjectsItemsKeepComponentOrder) {
    GameObject& o = make("button");
    o.addComponent<Image>();
    o.addComponent<TextLabel>().text = "Play";
    const DrawList list = hw.drawList();
    // ASSERT rather than EXPECT, so the test stops here if an item is missing and does not go on
    // to index the list.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(list.items.at(0).shape));
    // The image was added first and so lies beneath the text; adding the two the other way round
    // would cover the label.
    EXPECT_TRUE(std::holds_alternative<DrawText>(list.items.at(1).shape));
}

// ---------------------------------------------------------------- shapes

TEST_F(DrawListTest, ImageCarriesTintFillRotationAndWorldSizeThroughAScaledParent) {
    GameObject& ui = make("ui");
    ui.setLocalScale({kDesignScale, kDesignScale});
    ui.setLocalPosition({1, -2, 0});
    GameObject& holder = make("holder", &ui);
    // The two factors differ so that mixing up the axes would show in both the size and the
    // centre.
    holder.setLocalScale({2, 3});
    holder.setLocalRotation(30);
    holder.setLocalPosition({96, 0, 0});
    GameObject& o = imageObject("bar", &holder);
    o.setLocalPosition({10, 20, 0});
    o.setLocalRotation(15);
    o.setSize({100, 50});
    Image& img = *o.getComponent<Image>();
    img.color = {1, 0.5f, 0.25f, 0.4f};
    // The picture's 64 by 32 differs from the object's 100 by 50, so the size checks below show
    // that the quad follows the object and not its picture.
    img.picture = std::make_shared<engine::Picture>(engine::Picture{"bar", {}, {64, 32}});

    struct FillCase {
        float given;
        float drawn;
    };
    // Fill is limited to 0..1, so 1.5 becomes 1 and -0.2 becomes 0. NaN needs care of its own:
    // every comparison with it is false, so a plain clamp would let it through, and here it has to
    // come out as 0.
    for (FillCase f : {FillCase{0.35f, 0.35f}, FillCase{1.5f, 1}, FillCase{-0.2f, 0},
                       FillCase{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        img.fillAmount = f.given;
        // Built anew for each fill value and kept in a variable, since only() hands back a
        // reference into it.
        const DrawList list = hw.drawList();
        const DrawQuad& q = only<DrawQuad>(list);
        EXPECT_EQ(q.fill, f.drawn) << "fill " << f.given;
        EXPECT_EQ(q.picture, img.picture);
        EXPECT_EQ(q.color, img.color) << "tint includes alpha";
        // Rotations add up along the parents: the holder's 30 degrees and the bar's own 15.
        EXPECT_NEAR(q.rotation, 45, 1e-4);
        // Scales multiply: 100 * 2 / 192 is about 1.04 wide, and 50 * 3 / 192 is about 0.78 high.
        EXPECT_NEAR(q.size.x, 100 * 2 * kDesignScale, 1e-5);
        EXPECT_NEAR(q.size.y, 50 * 3 * kDesignScale, 1e-5);
        const Vec3 p = o.position();
        EXPECT_NEAR(q.center.x, p.x, 1e-5);
        EXPECT_NEAR(q.center.y, p.y, 1e-5);
    }
    // Independent of GameObject's own maths: holder at (1 + 0.5, -2); bar's offset (10, 20)
    // scaled by (2, 3) / 192 and turned by 30 degrees.
    const DrawList list = hw.drawList();
    const DrawQuad& q = only<DrawQuad>(list);
    const float c = std::cos(30 * engine::kPi / 180), s = std::sin(30 * engine::kPi / 180);
    const float dx = 20 * kDesignScale, dy = 60 * kDesignScale;
    // The offset is scaled before it is turned; with unequal factors the other order gives another
    // point. dx is about 0.104 and dy 0.3125, so the centre comes to about (1.434, -1.677).
    EXPECT_NEAR(q.center.x, 1.5f + dx * c - dy * s, 1e-5);
    EXPECT_NEAR(q.center.y, -2 + dx * s + dy * c, 1e-5);
}

TEST_F(DrawListTest, FullScreenDesignRectIsTheCameraHeightInWorldUnits) {
    GameObject& ui = make("ui");
    canvas(ui, "Default", 0, false);
    ui.setLocalScale({kDesignScale, kDesignScale});
    imageObject("background", &ui).setSize({1080, 1920});
    const DrawList list = hw.drawList();
    const DrawQuad& q = only<DrawQuad>(list);
    // The orthographic size is half the camera's height. 1920 / 192 is 10, so this holds with a
    // size of 5, and changing either number alone breaks the full-screen fit.
    EXPECT_NEAR(q.size.y, 2 * world().camera().orthographicSize, 1e-5);
    EXPECT_NEAR(q.size.x, 5.625f, 1e-5);
}

TEST_F(DrawListTest, TextScalesItsFontToWorldUnitsAndEmptyTextDrawsNothing) {
    GameObject& ui = make("ui");
    // y is scaled twice as much as x, so the test can tell which axis the font size follows.
    ui.setLocalScale({kDesignScale, 2 * kDesignScale});
    GameObject& o = make("label", &ui);
    o.setSize({300, 80});
    o.setLocalRotation(-10);
    TextLabel& label = o.addComponent<TextLabel>();
    label.fontSize = 48;
    label.color = {0.2f, 0.3f, 0.4f, 0.5f};
    label.align = engine::TextAlign::Right;
    label.wrap = false;

    // Checked before any text is set: the label is active and has a size, yet it adds no item at
    // all, not even one with an empty string.
    EXPECT_TRUE(hw.drawList().items.empty()) << "an empty label draws nothing";

    label.text = "EXTRA";
    const DrawList list = hw.drawList();
    const DrawText& t = only<DrawText>(list);
    EXPECT_EQ(t.text, "EXTRA");
    // 48 * 2 / 192 gives 0.5; going by the x scale it would be 0.25.
    EXPECT_NEAR(t.fontSize, 48 * 2 * kDesignScale, 1e-6) << "scaled by the world scale y";
    EXPECT_NEAR(t.size.x, 300 * kDesignScale, 1e-6);
    EXPECT_NEAR(t.size.y, 80 * 2 * kDesignScale, 1e-6);
    EXPECT_NEAR(t.rotation, -10, 1e-5);
    EXPECT_EQ(t.color, label.color);
    EXPECT_EQ(t.align, engine::TextAlign::Right);
    EXPECT_FALSE(t.wrap);
}

TEST_F(DrawListTest, LinesTakeTheSharedMaterialColourAtDrawTimeAndTheirOwnSorting) {
    // Lines sit below a canvas here, yet sort by their own layer and order.
    GameObject& ui = make("ui");
    // Were the lines to take this canvas's sorting, they would draw in TopMost together with the
    // image; the checks below expect ClineP.
    canvas(ui, "TopMost", 99, false);
    GameObject& a = make("line a", &ui);
    GameObject& b = make("line b", &ui);
    imageObject("top image", &ui);
    LineDrawer& la = a.addComponent<LineDrawer>();
    LineDrawer& lb = b.addComponent<LineDrawer>();
    la.material = hw.resources().material("LineMat");
    // Asking for the same name again gives the same material object, which is why a colour set
    // through one line shows on both.
    lb.material = hw.resources().material("LineMat");
    la.sortingLayer = "ClineP";
    la.sortingOrder = 10;
    lb.sortingLayer = "ClineP";
    lb.sortingOrder = 10;
    la.width = 0.2f;
    la.points = {{0, 0, -1}, {1, 2, -1}, {3, -1, -1}};
    lb.points = {{5, 5, -1}};  // one point: no line yet

    // Set after the material was handed to both lines: the colour is read when the list is built,
    // not when the material is assigned.
    la.material->color = {1, 0, 0, 1};
    DrawList list = hw.drawList();
    // line a and the image; line b has too few points to count.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items.at(0).object, "line a") << "ClineP sorts below TopMost";
    EXPECT_EQ(list.items.at(0).layer, world().sortingLayerIndex("ClineP"));
    EXPECT_EQ(list.items.at(0).order, 10);
    const DrawLine& line = std::get<DrawLine>(list.items.at(0).shape);
    // Points keep their x and y, and the z of -1 is dropped.
    EXPECT_EQ(line.points, (std::vector<Vec2>{{0, 0}, {1, 2}, {3, -1}})) << "world points, xy";
    EXPECT_EQ(line.width, 0.2f);
    EXPECT_EQ(line.color, (engine::Color{1, 0, 0, 1}));

    // Setting the colour through the other user changes it for both.
    lb.material->color = {0, 0.5f, 1, 1};
    // The second point turns line b into a line, so the list grows to three. Both lines share
    // ClineP 10, and hierarchy puts a before b.
    lb.points.push_back({6, 6, -1});
    // This replaces the items that the reference "line" points into, so it must not be used from
    // here on.
    list = hw.drawList();
    ASSERT_EQ(list.items.size(), 3u);
    for (std::size_t i : {0u, 1u})
        EXPECT_EQ(std::get<DrawLine>(list.items.at(i).shape).color, (engine::Color{0, 0.5f, 1, 1}))
            << list.items.at(i).object;
    EXPECT_EQ(la.material.get(), hw.resources().material("LineMat").get()) << "one shared material";
}

// ---------------------------------------------------------------- sort key

TEST_F(DrawListTest, SortKeyOfAgreesWithTheListOrder) {
    GameObject& ui = make("ui");
    canvas(ui, "Default", 2, false);
    GameObject& wheel = imageObject("wheel", &ui);
    GameObject& tile1 = imageObject("tile1", &wheel);
    GameObject& letter1 = make("letter1", &tile1);
    canvas(letter1, "TopMost", 0, true);
    letter1.addComponent<Image>();
    // Nearest override wins over the one above it.
    GameObject& glow = imageObject("glow", &letter1);
    canvas(glow, "ClineP", 0, true);
    GameObject& tile2 = imageObject("tile2", &wheel);
    GameObject& letter2 = make("letter2", &tile2);
    canvas(letter2, "TopMost", 0, true);
    letter2.addComponent<Image>();
    imageObject("hint", &ui);
    GameObject& popup = make("popup");
    canvas(popup, "Default", 1, false);
    imageObject("popup/panel", &popup);
    GameObject& hiddenBefore = make("hidden");  // inactive siblings still count in paths
    hiddenBefore.setActive(false);
    // Has no canvas above it and still needs a key: it sorts as Default 0, ahead of popup at order
    // 1 and ui at order 2.
    GameObject& loose = imageObject("loose");

    const std::vector<std::string> listOrder = drawOrder();
    EXPECT_EQ(listOrder, (std::vector<std::string>{"loose", "popup/panel", "wheel", "tile1", "tile2",
                                                   "hint", "glow", "letter1", "letter2"}));
    std::vector<const GameObject*> bySortKey;
    world().forEachObject([&](GameObject& o) {
        // Picks the objects that the draw list would show, so that both orders cover the same set.
        if (o.getComponent<Image>() != nullptr && o.activeInHierarchy()) bySortKey.push_back(&o);
    });
    std::reverse(bySortKey.begin(), bySortKey.end());  // the sort must do all the work
    // std::sort does not keep the order of equal elements, so the keys must all differ. The path
    // sees to that, as no two objects share the same place in the hierarchy.
    std::sort(bySortKey.begin(), bySortKey.end(), [](const GameObject* a, const GameObject* b) {
        return engine::sortKeyOf(*a) < engine::sortKeyOf(*b);
    });
    std::vector<std::string> keyOrder;
    for (const GameObject* o : bySortKey) keyOrder.push_back(o->name());
    EXPECT_EQ(keyOrder, listOrder);

    const engine::SortKey k = engine::sortKeyOf(letter2);
    EXPECT_EQ(k.layer, world().sortingLayerIndex("TopMost"));
    EXPECT_EQ(k.order, 0);
    // The path holds the index among siblings at each level from the root down: ui is root 0,
    // wheel its child 0, tile2 is child 1 of wheel and letter2 child 0 of tile2. It starts at the
    // root even though letter2 has an overriding canvas.
    EXPECT_EQ(k.path, (std::vector<std::size_t>{0, 0, 1, 0}));
    // ui, popup and the inactive "hidden" take root places 0 to 2, which leaves 3 for loose.
    EXPECT_EQ(engine::sortKeyOf(loose).path, (std::vector<std::size_t>{3}));
}

}  // namespace
