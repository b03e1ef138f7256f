#include "home/CategoryOpener.h"

#include "engine/World.h"
#include "home/HomeParts.h"
#include "shared/ScreenNames.h"

void CategoryOpener::catogryCliked(engine::ObjectRef cat) {
    cat_no = home::numberIn(cat.get("category button").name(), "category button name");
    home::openCategory(world(), cat_no);
}

void CategoryOpener::gotoHome() { world().loadScreen(screens::kHome); }
