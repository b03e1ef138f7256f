#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "state/CategoryChoice.h"

// Opens a category without the home screen's lock check, and leads home. Its class-level
// category number (categoryNumber, from state::CategoryChoice) is the one the level selection and
// puzzle screens load levels from.
class CategoryOpener : public engine::Component, public state::CategoryChoice {
public:
    // Opens the category named by the button `cat` at its highest unlocked level.
    void categoryButtonClicked(engine::ObjectRef cat);
    void gotoHome();
};
