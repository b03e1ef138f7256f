// UI elements: grid layout placement, an image's native size and the design fields of the
// engine's UI types.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::GridLayout;
using engine::Vec2;
using engine::Vec3;

// Each test gets its own world. Objects are handed out as plain references into it, so none may be
// used after the object is destroyed.
class UiTest : public ::testing::Test {
protected:
    engine::World& world() { return hw.world(); }
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        // A null parent turns into an empty ObjectRef, which makes an object at the top of the
        // world.
        return world().createObject(name, parent ? parent->ref() : engine::ObjectRef{}).get();
    }
    // A content object of the given rectangle with n children named "0", "1", ...
    GridLayout& grid(Vec2 rect, int children) {
        // The layout is added after the children and returned with its default fields. Callers set
        // what they need and then either call layout() themselves or step a frame.
        GameObject& content = make("content");
        content.setSize(rect);
        for (int i = 0; i < children; ++i) make(std::to_string(i), &content);
        return content.addComponent<GridLayout>();
    }
    static Vec2 at(const GameObject& o) { return o.localPosition().xy(); }

    testing_support::HeadlessWorld hw;
};

// ---------------------------------------------------------------- grid layout

struct GridCase {
    // Shown by PrintTo and in the failure messages; the test's own name uses the index instead.
    const char* what;
    Vec2 rect;
    float cell, spacingX, spacingY, paddingLeft, paddingTop;
    // Zero asks for as many columns as fit the width; a positive number is taken as given, even if
    // there are fewer children.
    int columns;
    int children;
    std::vector<Vec2> expected;  // local cell centres, in child order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GridCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class GridTable : public UiTest, public ::testing::WithParamInterface<GridCase> {};

// Coordinates are relative to the middle of the rectangle, with y upwards. A centre is half a cell
// in from the padded top left corner, plus one cell and one spacing per step. In the second case x
// is -200 + 5 + 50 = -145, then -145 + 110 = -35; y is 150 - 15 - 50 = 85, then 85 - 120 = -35.
TEST_P(GridTable, PlacesChildrenAtTheirCellCentresFromTheTopLeft) {
    const GridCase& c = GetParam();
    GridLayout& g = grid(c.rect, c.children);
    g.cellWidth = g.cellHeight = c.cell;
    g.spacingX = c.spacingX;
    g.spacingY = c.spacingY;
    g.paddingLeft = c.paddingLeft;
    g.paddingTop = c.paddingTop;
    g.columns = c.columns;
    g.layout();
    const GameObject& content = g.gameObject();
    // Has to stop the test on a mismatch, since the loop indexes the children by the length of the
    // expected list.
    ASSERT_EQ(content.childCount(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(at(content.child(i)).x, c.expected[i].x, 1e-3) << c.what << ", child " << i;
        EXPECT_NEAR(at(content.child(i)).y, c.expected[i].y, 1e-3) << c.what << ", child " << i;
        EXPECT_EQ(content.child(i).size(), (Vec2{c.cell, c.cell})) << "sized to the cell";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridTable,
    ::testing::Values(
        // 400 x 300 rectangle: left edge -200, top edge 150.
        GridCase{"two fixed columns, no spacing", {400, 300}, 100, 0, 0, 0, 0, 2, 3,
                 {{-150, 100}, {-50, 100}, {-150, 0}}},
        GridCase{"spacing and padding", {400, 300}, 100, 10, 20, 5, 15, 2, 4,
                 {{-145, 85}, {-35, 85}, {-145, -35}, {-35, -35}}},
        GridCase{"as many columns as fit: 3 of 100 + 50 spacing in 400", {400, 300}, 100, 50, 0, 0, 0,
                 0, 4, {{-150, 100}, {0, 100}, {150, 100}, {-150, 0}}},
        GridCase{"padding takes room from the fit: 101 + 3 x 100 is over 400", {400, 300}, 100, 0,
                 0, 101, 0, 0, 4, {{-49, 100}, {51, 100}, {-49, 0}, {51, 0}}},
        GridCase{"level screen: 1000 wide, cells 200, spacing 40, padding 40: 4 columns",
                 {1000, 500}, 200, 40, 100, 40, 0, 0, 5,
                 {{-360, 150}, {-120, 150}, {120, 150}, {360, 150}, {-360, -150}}},
        GridCase{"a row that fits exactly keeps its last cell despite rounding", {3.5f, 2}, 0.8f,
                 0.1f, 0, 0, 0, 0, 5,
                 {{-1.35f, 0.6f}, {-0.45f, 0.6f}, {0.45f, 0.6f}, {1.35f, 0.6f}, {-1.35f, -0.2f}}},
        GridCase{"too narrow for one cell: still one column", {50, 300}, 100, 0, 0, 0, 0, 0, 2,
                 {{25, 100}, {25, 0}}},
        GridCase{"more columns than children", {400, 300}, 100, 0, 0, 0, 0, 6, 2,
                 {{-150, 100}, {-50, 100}}}),
    [](const ::testing::TestParamInfo<GridCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, and the
        // descriptions contain spaces and colons.
        return "case" + std::to_string(param.index);
    });

TEST_F(UiTest, GridSkipsInactiveChildrenAndFollowsEveryFrame) {
    // Cell size and spacing stay at their defaults. The expected centres follow from cells of 100
    // without spacing: -150 + 50 = -100, then 0, then 100.
    GridLayout& g = grid({300, 300}, 3);
    g.columns = 3;
    GameObject& content = g.gameObject();
    // An inactive child takes no cell, so children 1 and 2 move up into the first and second.
    content.child(0).setActive(false);
    content.child(2).setLocalPosition({0, 0, -1});
    hw.step();  // start, then the every-frame layout
    EXPECT_EQ(at(content.child(1)), (Vec2{-100, 100}));
    EXPECT_EQ(at(content.child(2)), (Vec2{0, 100}));
    EXPECT_EQ(content.child(2).localPosition().z, -1) << "depth is left alone";

    // Nobody calls layout() here; the next frame has to notice both changes. Child 0 takes its
    // first cell back, child 2 moves on to the third, and the new fourth child wraps to the second
    // row.
    content.child(0).setActive(true);
    make("3", &content);
    hw.step();
    EXPECT_EQ(at(content.child(0)), (Vec2{-100, 100}));
    EXPECT_EQ(at(content.child(2)), (Vec2{100, 100}));
    EXPECT_EQ(at(content.child(3)), (Vec2{-100, 0}));
}

TEST_F(UiTest, GridWithDegenerateCellsStaysInOneColumn) {
    // NaN is listed apart because it compares false with everything, so a check such as "width <=
    // 0" would let it through.
    for (float cell : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        GridLayout& g = grid({400, 300}, 2);
        g.cellWidth = cell;
        // Without spacing the step from cell to cell is the cell width itself, so the zero and
        // negative widths reach the column calculation undisguised.
        g.spacingX = 0;
        EXPECT_EQ(g.columnCount(2), 1) << "cell width " << cell;
        EXPECT_NO_THROW(g.layout());
        // Takes this round's grid out before the next is made. The reference g must not be used
        // after this.
        world().destroy(g.object());
        hw.step();
    }
    GridLayout& huge = grid({1e30f, 300}, 3);
    // The quotient of 1e60 is beyond the range of float and becomes infinity, and converting that
    // to an integer is undefined in C++. The cap therefore has to apply before the cast.
    huge.cellWidth = 1e-30f;
    EXPECT_EQ(huge.columnCount(3), 3) << "capped at the child count, never an overflowing cast";
}

// ---------------------------------------------------------------- image

TEST_F(UiTest, SetNativeSizeTakesThePicturesSizeAndKeepsTheRectWithoutOne) {
    GameObject& o = make("level button");
    o.setSize({10, 10});
    engine::Image& img = o.addComponent<engine::Image>();
    // The call without a picture comes first, while the size is still the one set by hand; after
    // the second call the two outcomes could not be told apart.
    img.setNativeSize();
    EXPECT_EQ(o.size(), (Vec2{10, 10})) << "no picture: nothing to size to";
    img.picture = std::make_shared<engine::Picture>(engine::Picture{"lock", {}, {128, 96}});
    img.setNativeSize();
    EXPECT_EQ(o.size(), (Vec2{128, 96}));
}

// ---------------------------------------------------------------- design fields

class NoResolver : public engine::Resolver {
public:
    // Assigning a field needs a resolver, although an alignment word refers to nothing. Object and
    // template lookups throw, so a conversion that asked for one would fail the test. The
    // resources are only borrowed and must outlive this object.
    explicit NoResolver(engine::Resources& r) : resources_(r) {}
    engine::ObjectRef object(const std::string& name) override {
        throw std::invalid_argument("no object " + name);
    }
    engine::TemplateRef templateNamed(const std::string& name) override {
        throw std::invalid_argument("no template " + name);
    }
    engine::Resources& resources() override { return resources_; }

private:
    engine::Resources& resources_;
};

TEST_F(UiTest, TextAlignmentIsAWordInDesigns) {
    const engine::FieldInfo* align = world().registry().get("Text").field("align");
    // The lookup gives a null pointer for an unknown field, so the test must stop here before
    // using it.
    ASSERT_NE(align, nullptr);
    GameObject& o = make("label");
    auto& label = o.addComponent<engine::TextLabel>();
    NoResolver resolver(hw.resources());
    const std::pair<const char*, engine::TextAlign> words[] = {
        {"left", engine::TextAlign::Left}, {"right", engine::TextAlign::Right},
        {"center", engine::TextAlign::Center}};
    // Each word is checked both ways, from text to value and back. "center" comes last, and the
    // final check of this test relies on that: it expects the field to still hold Center.
    for (const auto& [word, value] : words) {
        align->assign(label, {word}, resolver);
        EXPECT_EQ(label.align, value) << word;
        EXPECT_STREQ(engine::textAlignName(value), word);
    }
    // Matching is exact: a capital letter, a leading space and the empty text are all refused.
    for (const char* bad : {"Left", "middle", "", " left"})
        EXPECT_THROW(align->assign(label, {bad}, resolver), std::invalid_argument) << bad;
    EXPECT_EQ(label.align, engine::TextAlign::Center) << "a bad word leaves the field alone";
}

TEST_F(UiTest, UiOperationsAreCallableByName) {
    GameObject& content = grid({200, 200}, 1).gameObject();
    // No frame is stepped before the check, so the position can only come from the named call:
    // -100 + 50 = -50 across and 100 - 50 = 50 up.
    world().callOperation(*content.getComponent<GridLayout>(), "layout");
    EXPECT_EQ(at(content.child(0)), (Vec2{-50, 50}));

    GameObject& o = make("button");
    auto& img = o.addComponent<engine::Image>();
    img.picture = std::make_shared<engine::Picture>(engine::Picture{"btn", {}, {70, 30}});
    world().callOperation(img, "setNativeSize");
    EXPECT_EQ(o.size(), (Vec2{70, 30}));
}

}  // namespace
