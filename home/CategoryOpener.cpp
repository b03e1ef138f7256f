#include "home/CategoryOpener.h"

#include "engine/World.h"
#include "home/HomeParts.h"
#include "shared/ScreenNames.h"

void CategoryOpener::categoryButtonClicked(engine::ObjectRef cat) {
    categoryNumber = home::numberIn(cat.get("category button").name(), "category button name");
    home::openCategory(world(), categoryNumber);
}

void CategoryOpener::gotoHome() { world().loadScreen(screens::kHome); }
