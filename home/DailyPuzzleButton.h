#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// The home screen's "Daily puzzle": opens today's puzzle of the daily pool on the puzzle
// screen; its badge shows while today's is unsolved. Without a daily pool the button hides.
class DailyPuzzleButton : public engine::Component {
public:
    engine::ObjectRef badge;

    void start() override;
    void dailyPuzzleClicked();
};
