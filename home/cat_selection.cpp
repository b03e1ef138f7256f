/*
 * Turns a clicked button's name into the shared category number before opening that category, and
 * loads the home screen.
 */
#include "home/cat_selection.h"

#include "engine/World.h"
#include "home/HomeParts.h"
#include "shared/ScreenNames.h"

void cat_selection::catogryCliked(engine::ObjectRef cat) {
    cat_no = home::numberIn(cat.get("category button").name(), "category button name");
    home::openCategory(world(), cat_no);
}

void cat_selection::gotoHome() { world().loadScreen(screens::kHome); }
