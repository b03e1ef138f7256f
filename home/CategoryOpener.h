#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// Opens a category without the home screen's lock check, and leads home. The category it
// opens is the world's (state::CategoryChoice), the one the level selection and puzzle
// screens load levels from.
class CategoryOpener : public engine::Component {
public:
    // Opens the category named by the button `cat` at its highest unlocked level.
    void categoryButtonClicked(engine::ObjectRef cat);
    void gotoHome();
};
