#pragma once
#include <cstdint>

#include "engine/Component.h"

// The level selection screen's level buttons; its class-level level number is the current
// level for every screen (the reader sets it when it loads a level).
class LVL_manager : public engine::Component {
public:
    static std::int32_t lvl_no;  // 0 until a level is chosen or loaded

    static void reset();
};
