#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

// Lays out the level buttons of the current category, whose size and highest unlocked level
// the world carries between screens (state::CategoryLevels).
class LevelSelection : public engine::Component {
public:
    // A level count past this is a broken level file: the screen makes this many buttons
    // and logs it, instead of stalling on millions.
    static constexpr std::int32_t kMostButtons = 1000;

    engine::ObjectRef panel;        // its rectangle's width sets the cell size
    engine::TemplateRef btnPrefab;  // level button: child 0 the number label, child 1 the lock
    engine::ObjectRef content;      // carries the grid layout that receives the buttons
    engine::ObjectRef scrollView;   // not used by any operation
    std::int32_t buttonsPerRow = 1;  // buttons per row, at least 1

    // Sizes the grid from the panel's width, then makes the buttons.
    void start() override;

    // One button per level, 1 to totalNo, named by its number; a lock on each above
    // unlockedLevel.
    void addAllButtons();

    // Side of a button's square cell: the panel's width over (buttons per row + 1).
    float cellSize() const;
};
