#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class CLineManager;

// On each line point: knows the line it belongs to.
class CLineHitArea : public engine::Component {
public:
    engine::Ref<CLineManager> clinemanager;

    void start() override;
};
