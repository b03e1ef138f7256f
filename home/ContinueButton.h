#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class TextLabel;
}

// The home screen's "Continue": one tap to the furthest open level of the category played
// last (category 1 on a first start), named on the button ("Word Baby · Level 4").
class ContinueButton : public engine::Component {
public:
    engine::Ref<engine::TextLabel> place;  // where it goes

    void start() override;
    void continueClicked();

private:
    std::int32_t category() const;
};
