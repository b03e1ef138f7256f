#pragma once

#include "engine/Design.h"

namespace engine {

class Registry;
class Resources;

// Checks what the form alone cannot show, before anything of the running screen is torn
// down: every field value parses for its kind, every object, template, picture and (when
// checkTexts is set) text resource named resolves, and every button binding names an object
// carrying the component, an operation of it and an argument of the operation's kind.
// Throws DesignError for the first fault, in design order.
void checkDesign(const ScreenDef& screen, const Registry& registry, Resources& resources,
                 bool checkTexts);

}  // namespace engine
