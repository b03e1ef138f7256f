#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// The level selection screen's level buttons; its class-level level number is the current
// level for every screen (the reader sets it when it loads a level).
class LVL_manager : public engine::Component {
public:
    static std::int32_t lvl_no;  // 0 until a level is chosen or loaded

    engine::ObjectRef ClrLevelPopUp;  // not used by any operation

    // A level button's click, with the button itself: an unlocked level is loaded into the
    // puzzle's lists and the puzzle screen comes; a locked one opens the locked dialog.
    void OnMouseDown(engine::ObjectRef go);

    static void reset();
};
