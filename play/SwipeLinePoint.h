#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class SwipeLine;

// On each line point: knows the line it belongs to.
class SwipeLinePoint : public engine::Component {
public:
    engine::Ref<SwipeLine> line;

    void start() override;
};
