#pragma once
#include <cstdint>

#include "engine/Component.h"

// Lays out the level buttons of the current category. Its class-level fields carry the
// category's size and highest unlocked level between screens.
class levelSelectionHandler : public engine::Component {
public:
    // Until a category is opened in this run: 20 levels, 11 to 20 locked.
    static std::int32_t totalNo;
    static std::int32_t unlockedLevel;

    static void reset();
};
