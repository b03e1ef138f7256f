/*
 * Fills a grid with one square button per level, sized so that a full row fits the panel's width.
 * start() sets up the grid and then calls addAllButtons(); both take the cell side from
 * cellSize(), so the grid's cells and the buttons' children agree. The level count and the
 * unlocked level are read from the world's state::CategoryLevels.
 */
#include "levels/LevelSelection.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "shared/PartOf.h"
#include "state/CategoryLevels.h"

using shared::partOf;

float LevelSelection::cellSize() const {
    // Zero or fewer per row would divide by zero or mirror the grid: a broken design.
    if (buttonsPerRow < 1)
        throw std::invalid_argument("LevelSelection.noOfBtninHorizontal must be at least 1, not " +
                                    std::to_string(buttonsPerRow));
    // Dividing by one more than the row holds leaves room for the gaps: a panel 600 wide with 5
    // buttons gives cells of 100, gaps of about 16.7 and a left padding of 17, about 584 in all.
    return panel.get("LevelSelection.panel").size().x /
           static_cast<float>(buttonsPerRow + 1);
}

void LevelSelection::start() {
    const float cell = cellSize();
    const float gap = cell / static_cast<float>(buttonsPerRow + 1);
    auto& grid = partOf<engine::GridLayout>(content.get("LevelSelection.content"), "grid layout");
    grid.cellWidth = cell;
    grid.cellHeight = cell;
    grid.spacingX = gap;
    grid.spacingY = 100;
    grid.paddingLeft = std::nearbyint(gap);
    grid.columns = buttonsPerRow;
    addAllButtons();
}

void LevelSelection::addAllButtons() {
    if (!btnPrefab) throw engine::MissingObject("LevelSelection.btnPrefab");
    const float cell = cellSize();
    std::int32_t count = state::CategoryLevels::of(world()).totalNo < 0 ? 0 : state::CategoryLevels::of(world()).totalNo;
    if (count > kMostButtons) {
        world().log().write("LevelSelection: " + std::to_string(state::CategoryLevels::of(world()).totalNo) +
                            " levels are too many; showing the first " + std::to_string(kMostButtons));
        count = kMostButtons;
    }
    // Buttons are made in ascending order, which LevelPager relies on when it reads child k as
    // level k + 1.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t n = i + 1;
        const engine::ObjectRef made = world().instantiate(btnPrefab, content);
        engine::GameObject& button = made.get("level button");
        button.setName(std::to_string(n));
        engine::GameObject& number = button.child(0);
        partOf<engine::TextLabel>(number, "number label").text = std::to_string(n);
        button.setLocalScale({1, 1});
        number.setSize({cell, cell});
        // The lock covers the whole button, whatever cell the panel gives.
        engine::GameObject& lock = button.child(1);
        lock.setSize({cell, cell});
        // i is one less than the level number: with unlockedLevel 3, i = 2 (level 3) is open and i
        // = 3 (level 4) is locked.
        lock.setActive(i >= state::CategoryLevels::of(world()).unlockedLevel);
    }
}
