/*
 * Reads a category number from the tapped button's object name and opens that category.
 */
#include "home/CategoryOpener.h"

#include "engine/World.h"
#include "home/HomeParts.h"
#include "shared/ScreenNames.h"
#include "state/CategoryChoice.h"

void CategoryOpener::categoryButtonClicked(engine::ObjectRef cat) {
    // A reference, so the assignment below changes the world's own choice.
    std::int32_t& chosen = state::CategoryChoice::of(world()).categoryNumber;
    chosen = home::numberIn(cat.get("category button").name(), "category button name");
    home::openCategory(world(), chosen);
}

void CategoryOpener::gotoHome() { world().loadScreen(screens::kHome); }
