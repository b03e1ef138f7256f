#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class TextLabel;
}

// The settings' "How to play", on the home and the puzzle screen: the first game's tips as
// pages, one a page, with arrows.
class HowToPlayPages : public engine::Component {
public:
    engine::ObjectRef panel;
    engine::Ref<engine::TextLabel> pageText;  // the tip
    engine::Ref<engine::TextLabel> pageCount;  // "2/5"

    void open();
    void nextPage();
    void previousPage();
    void close();

private:
    void show();
    std::size_t page_ = 0;
};
