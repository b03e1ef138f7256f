#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

// Sits on a category button and forwards its click, with the button itself, to the home
// screen's controller. A button built without a click binding (one made from a template)
// gets one to this component when it starts.
class CategoryButton : public engine::Component {
public:
    void start() override;

    void buttonClicked(engine::ObjectRef category);
};
