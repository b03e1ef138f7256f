#pragma once
#include "engine/Component.h"
#include "engine/Resources.h"

// How a level button shows its level's state once the buttons are made: a completed level
// as a mint tile with a tick in its corner, the level to play next brighter with a ring and drawn a little larger, a
// locked level grey with a small padlock and its number still readable. Drawing only: the
// lock child is shown and hidden, and the button sized, as the level list decides.
class LevelButtonLook : public engine::Component {
public:
    engine::PictureRef current;
    engine::PictureRef locked;
    engine::PictureRef done;  // a completed level's tile; its child "Tick" shows
    engine::Color lockedNumber{0.42f, 0.40f, 0.58f, 1};
    engine::Color currentNumber{1, 1, 1, 1};
    engine::Color doneNumber{0x1F / 255.0f, 0x5A / 255.0f, 0x35 / 255.0f, 1};

    void start() override;
};
