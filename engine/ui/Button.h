#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace engine {

// One bound call: a component's operation with its argument, resolved when the design loads.
struct ButtonBinding {
    ComponentRef target;
    std::string operation;
    OpArg argument;
};

// A clickable rectangle. Input clicks it on release over the button while interactable and
// active; every binding runs in its own error boundary, in order, and a dead target is a
// logged "missing object" error that does not stop the bindings after it.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    void click();
    // True when a world point lies inside the object's rectangle (its size, centred on its
    // position, scaled and turned with the object).
    bool contains(Vec2 worldPoint) const;
};

}  // namespace engine
