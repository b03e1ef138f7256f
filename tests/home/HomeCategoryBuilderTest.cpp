// The category builder: square grid cells from the panel's width, and one category button per
// name from a template, each forwarding its click with itself.
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "engine/ui/GridLayout.h"
#include "home/CategoryButtonBuilder.h"
#include "home/CategoryButton.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// An asset root with one design that builds category buttons into a grid.
void writeDesign(const testing_support::TempDir& dir, float panelWidth, int perRow) {
    fs::create_directories(dir / "screens");
    fs::create_directories(dir / "pictures");
    // The template's Image names this picture, and the builder test below expects every button to
    // take its size, so the temporary root needs the real file.
    fs::copy_file(fs::path(WW_ASSET_DIR) / "pictures" / "home_card_category.svg",
                  dir / "pictures" / "home_card_category.svg", fs::copy_options::overwrite_existing);
    // The raw string is cut twice so that the width and the count land inside their attribute
    // quotes. The stream is a temporary: it closes at the end of this statement, so the file is
    // complete before a test loads the screen. The template's 10 by 10 size and 0.5 scale differ
    // on purpose from what the buttons must end up with.
    std::ofstream(dir / "screens" / "Builder.xml") << R"(<Screen name="Builder">
  <Templates>
    <Template name="CategoryButton">
      <Object name="Category" width="10" height="10" scale="0.5">
        <Image picture="home_card_category"/>
        <Button/>
        <Object name="Cost"><Text text=""/></Object>
        <Object name="Lock"/>
        <Object name="UnlockText"><Text text=""/></Object>
        <Object name="Name"><Text text=""/></Object>
        <Object name="Progress"><Text text=""/></Object>
      </Object>
    </Template>
  </Templates>
  <Object name="Canvas" scale="0.005208333" width="1080" height="1920">
    <Canvas/>
    <Object name="Panel" width=")" << panelWidth << R"(" height="1500"/>
    <Object name="Content" width="1000" height="1500"><GridLayout/></Object>
    <Object name="Builder"><CategoryButtonBuilder panel="Panel" btnPrefab="CategoryButton" content="Content"
                                      buttonsPerRow=")" << perRow << R"("/></Object>
  </Object>
</Screen>
)";
}

// The expected cell is the width divided by perRow + 1, and the padding is that cell divided by
// perRow + 1 again. For 1000 and 4 per row: 1000 / 5 = 200, then 200 / 5 = 40. The values are read
// straight after the load, with no frame stepped.
TEST(HomeCategoryBuilder, SquareCellsAndLeftPaddingFromThePanelWidth) {
    struct Case {
        float width;
        int perRow;
        float cell, padding;
    };
    // Cells keep their fraction (1050 / 4 = 262.5) while the padding is a whole number. 62.5
    // becomes 62, 252.5 becomes 252 and 257.5 becomes 258, so the last two pairs tell rounding to
    // even from always rounding down or up; 65.625 simply goes to the nearest, 66.
    for (const Case& c : {Case{1000, 4, 200, 40}, Case{1000, 1, 500, 250}, Case{1000, 3, 250, 62},
                          Case{1050, 3, 262.5f, 66}, Case{1010, 1, 505, 252}, Case{1030, 1, 515, 258}}) {
        SCOPED_TRACE(std::to_string(c.width) + " / " + std::to_string(c.perRow));
        testing_support::TempDir dir;
        writeDesign(dir, c.width, c.perRow);
        testing_support::HeadlessWorld w(dir.path());
        w.load("Builder");
        const engine::GridLayout& grid = *w.world().find("Content")->getComponent<engine::GridLayout>();
        EXPECT_FLOAT_EQ(grid.cellWidth, c.cell);
        EXPECT_FLOAT_EQ(grid.cellHeight, c.cell);
        EXPECT_FLOAT_EQ(grid.paddingLeft, c.padding);  // halves go to the even neighbour
        EXPECT_TRUE(w.world().live<CategoryButtonBuilder>());
    }
}

TEST(HomeCategoryBuilder, OneButtonPerCategoryNameForwardingItsClick) {
    testing_support::TempDir dir;
    writeDesign(dir, 1000, 3);
    testing_support::HeadlessWorld w(dir.path());
    w.load("Builder");
    // The home screen's controller holds the names; kept inactive, its start does not run.
    engine::GameObject& holder = w.world().createObject("Home").get();
    HomeController& logic = holder.addComponent<HomeController>();
    holder.setActive(false);
    // Filled by hand and before addAllButtons, which makes its buttons from this list.
    logic.categoryName = HomeController::categoryNames();

    w.world().live<CategoryButtonBuilder>()->addAllButtons();
    // Both sizes are asserted, not just expected, because the loop below indexes the list and the
    // children up to 21.
    ASSERT_EQ(logic.categoryBtns.size(), 21u);
    const engine::GameObject& content = w.world().find("Content").get();
    ASSERT_EQ(content.childCount(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        const engine::GameObject& b = logic.categoryBtns[i].get();
        SCOPED_TRACE(b.name());
        // Object names count from 1 while the list counts from 0: the button at index 0 is called
        // "1".
        EXPECT_EQ(b.name(), std::to_string(i + 1));
        EXPECT_EQ(&content.child(i), &b);
        // The label is found by position: child 0 is the object the template calls Cost, so
        // reordering the template's children breaks this check.
        EXPECT_EQ(b.child(0).getComponent<engine::TextLabel>()->text, logic.categoryName[i]);
        EXPECT_EQ(b.size(), (engine::Vec2{320, 200}));  // the picture's own size
        EXPECT_EQ(b.localScale(), (engine::Vec2{1, 1}));
        EXPECT_NE(b.getComponent<CategoryButton>(), nullptr);
    }

    // Started, each button's click calls buttonClicked with the button itself.
    w.step();
    for (const engine::ObjectRef& ref : logic.categoryBtns) {
        const engine::Button& button = *ref->getComponent<engine::Button>();
        // Exactly one entry: a second one would forward a single click twice. The assert also
        // guards the index 0 below.
        ASSERT_EQ(button.onClick.size(), 1u);
        EXPECT_EQ(button.onClick[0].operation, "buttonClicked");
        // std::get throws if the argument holds another type, so this checks the kind of argument
        // as well as the object.
        EXPECT_EQ(std::get<engine::ObjectRef>(button.onClick[0].argument), ref);
        EXPECT_EQ(button.onClick[0].target.get().typeName(), "CategoryButton");
    }
}

}  // namespace
