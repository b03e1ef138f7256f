#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

// Builds the category buttons from the home screen's list of category names into a grid:
// square cells, as many per row as buttonsPerRow says. The shipped home screen places
// its buttons in the design instead; this serves designs that build them.
class CategoryButtonBuilder : public engine::Component {
public:

    engine::ObjectRef panel;        // its rectangle's width sets the cell size
    engine::TemplateRef btnPrefab;  // a category button (children as the home screen reads them)
    engine::ObjectRef content;      // carries the grid layout that receives the buttons
    engine::ObjectRef scrollView;   // not used by any operation
    std::int32_t buttonsPerRow = 1;

    void onCreated() override;
    // Sizes the grid's cells and left padding from the panel's width.
    void start() override;

    // One button per name of HomeController.instance.categoryName, named by its category number.
    void addAllButtons();

private:
    float cellSize() const;
};
