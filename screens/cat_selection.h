#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// Opens a category without the home screen's lock check, and leads home. Its class-level
// category number is the one the level selection and puzzle screens load levels from.
class cat_selection : public engine::Component {
public:
    static std::int32_t cat_no;  // 0 until a category is first set

    // Opens the category named by the button `cat` at its highest unlocked level.
    void catogryCliked(engine::ObjectRef cat);
    void gotoHome();

    static void reset();
};
