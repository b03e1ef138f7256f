/*
 * Carries a click on a category button to the home controller: start() makes sure the button has a
 * binding, and the bound operation logs the category's name and passes the object on.
 */
#include "home/CategoryButton.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "home/HomeController.h"
#include "platform/Log.h"

namespace {
constexpr const char* kOperation = "buttonClicked";
}

void CategoryButton::start() {
    engine::Button* button = gameObject().getComponent<engine::Button>();
    if (button == nullptr) return;
    // Only the operation's name is compared, so a binding from the design stays the only one and a
    // click is not handled twice.
    const bool bound = std::any_of(button->onClick.begin(), button->onClick.end(),
                                   [](const engine::ButtonBinding& b) { return b.operation == kOperation; });
    if (!bound) button->onClick.push_back({ref(), kOperation, object()});
}

void CategoryButton::buttonClicked(engine::ObjectRef category) {
    world().log().write("CategoryClicked " + category.get("category button").name());
    world().live<HomeController>().get("the home controller").categoryButtonClicked(category);
}
