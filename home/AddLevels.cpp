/*
 * Sizes a grid from the panel's width and, in a separate operation, fills it with one templated
 * button per category name held by btnLogic, adding the buttons to that controller's list.
 */
#include "home/AddLevels.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "home/CategoryBtnClick.h"
#include "home/HomeParts.h"
#include "home/btnLogic.h"

engine::Ref<AddLevels> AddLevels::instance;

void AddLevels::onCreated() { instance = refAs<AddLevels>(); }

float AddLevels::cellSize() const {
    // The extra column leaves room for padding: a width of 600 with 5 buttons gives cells of 100,
    // and start then pads by 100 / 6, rounded to 17.
    return panel.get("AddLevels.panel").size().x / static_cast<float>(noOfBtninHorizontal + 1);
}

void AddLevels::start() {
    const float cell = cellSize();
    engine::GridLayout& grid =
        home::partOf<engine::GridLayout>(content.get("AddLevels.content"), "grid layout");
    grid.cellWidth = cell;
    grid.cellHeight = cell;
    grid.paddingLeft = std::nearbyint(cell / static_cast<float>(noOfBtninHorizontal + 1));
}

void AddLevels::addAllButtons() {
    btnLogic& logic = btnLogic::instance.get("btnLogic.instance");
    if (!btnPrefab) throw engine::MissingObject("AddLevels.btnPrefab");
    for (std::size_t i = 0; i < logic.categoryName.size(); ++i) {
        const engine::ObjectRef made = world().instantiate(btnPrefab, content);
        engine::GameObject& button = made.get("category button");
        home::partOf<engine::Image>(button, "image").setNativeSize();
        // btnLogic::catogryCliked parses this name back into the category number, so it must stay
        // a number counted from 1.
        button.setName(std::to_string(i + 1));
        world().addComponent<CategoryBtnClick>(button);
        home::labelOf(made, 0, "category button").text = logic.categoryName.at(i);
        button.setLocalScale({1, 1});
        logic.categoryBtns.push_back(made);
    }
}

void AddLevels::reset() { instance = {}; }
