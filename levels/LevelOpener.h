#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// The level selection screen's level buttons. The level chosen becomes the world's current
// level for every screen (state::LevelChoice).
class LevelOpener : public engine::Component {
public:
    engine::ObjectRef lockedLevelDialog;  // not used by any operation

    // A level button's click, with the button itself: an unlocked level is loaded into the
    // puzzle's lists and the puzzle screen comes; a locked one opens the locked dialog.
    void levelClicked(engine::ObjectRef go);

private:
    bool chosen_ = false;  // a level is opening: the screen goes with this component
};
