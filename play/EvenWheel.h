#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class PuzzleController;

// Spaces the wheel's slot markers evenly for the level that is about to be played: the
// markers of every layout for its number of letters keep their distance from the wheel's
// centre and the first one its angle, and the others follow at equal steps clockwise. Some
// markers serve rings of more than one size, so this happens when the screen is made,
// before the tiles are placed on them. Marker names and the layouts stay as they are.
class EvenWheel : public engine::Component {
public:
    engine::Ref<PuzzleController> controller;

    void onCreated() override;
};
