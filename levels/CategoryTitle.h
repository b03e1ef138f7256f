#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/TextLabel.h"

// Writes the current category's name from the level file into a label when the screen
// starts, so the level list says whose levels it shows. A category the file does not know
// keeps the design's text.
class CategoryTitle : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;

    void start() override;
};
