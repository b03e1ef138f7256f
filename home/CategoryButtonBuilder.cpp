/*
 * Fills the home screen's grid with one button per category name held by the home controller.
 * start() sizes the grid's cells from the panel's width, and addAllButtons() makes the buttons
 * from the template and adds them to the controller's list, so the names must be there before it
 * is called.
 */
#include "home/CategoryButtonBuilder.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "home/CategoryButton.h"
#include "home/HomeParts.h"
#include "home/HomeController.h"


void CategoryButtonBuilder::onCreated() { world().live<CategoryButtonBuilder>() = refAs<CategoryButtonBuilder>(); }

float CategoryButtonBuilder::cellSize() const {
    // One cell's width is left over for the space around the buttons: a panel 600 wide with 5 per
    // row gives cells of 100 and, in start(), a left padding of 100 / 6, rounded to 17.
    return panel.get("CategoryButtonBuilder.panel").size().x / static_cast<float>(buttonsPerRow + 1);
}

void CategoryButtonBuilder::start() {
    const float cell = cellSize();
    engine::GridLayout& grid =
        home::partOf<engine::GridLayout>(content.get("CategoryButtonBuilder.content"), "grid layout");
    grid.cellWidth = cell;
    grid.cellHeight = cell;
    grid.paddingLeft = std::nearbyint(cell / static_cast<float>(buttonsPerRow + 1));
}

void CategoryButtonBuilder::addAllButtons() {
    HomeController& logic = world().live<HomeController>().get("the home controller");
    if (!btnPrefab) throw engine::MissingObject("CategoryButtonBuilder.btnPrefab");
    for (std::size_t i = 0; i < logic.categoryName.size(); ++i) {
        const engine::ObjectRef made = world().instantiate(btnPrefab, content);
        engine::GameObject& button = made.get("category button");
        home::partOf<engine::Image>(button, "image").setNativeSize();
        // Object names count from 1 while the list counts from 0: the first category's button is
        // "1".
        button.setName(std::to_string(i + 1));
        world().addComponent<CategoryButton>(button);
        home::labelOf(made, 0, "category button").text = logic.categoryName.at(i);
        button.setLocalScale({1, 1});
        logic.categoryBtns.push_back(made);
    }
}

