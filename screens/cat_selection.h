#pragma once
#include <cstdint>

#include "engine/Component.h"

// Opens a category from the home screen; its class-level category number is the one the
// level selection and puzzle screens load levels from.
class cat_selection : public engine::Component {
public:
    static std::int32_t cat_no;  // 0 until a category is first set

    static void reset();
};
