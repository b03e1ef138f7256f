#include "home/cat_selection.h"

#include "engine/World.h"
#include "home/HomeParts.h"

namespace {
// Every design names the home screen "HomeScreen"; a name that differs only in case loads
// nothing on a case-sensitive file system.
constexpr const char* kHomeScreen = "HomeScreen";
}  // namespace

void cat_selection::catogryCliked(engine::ObjectRef cat) {
    cat_no = home::numberIn(cat.get("category button").name(), "category button name");
    home::openCategory(world(), cat_no);
}

void cat_selection::gotoHome() { world().loadScreen(kHomeScreen); }
