#pragma once
#include "engine/Component.h"

// On a tile's second child, whose circle area serves contacts only: passes its contacts to the
// tile's own `script`, so both of the tile's areas count as the tile.
class TileContactRelay : public engine::Component {
public:
    void onTriggerEnter(engine::GameObject& other) override;
};
