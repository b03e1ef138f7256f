#pragma once
#include "engine/Component.h"

// A tile of the word being swiped takes the accent colour while it is in the word, and its
// plain colour back when it leaves it. Drawing only: the swipe's state is read, never set.
class TileAccent : public engine::Component {
public:
    static constexpr float kSeconds = 0.08f;
    engine::Color accent{1.0f, 0.71f, 0.33f, 1};

    void start() override;
    void update() override;

private:
    engine::Color plain_{};
    bool chosen_ = false;
};
