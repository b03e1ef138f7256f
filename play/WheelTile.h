#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

// A letter tile of the wheel: starts a swipe when pressed, joins the word (or takes the last
// tile off it) when the line's moving end enters it, and hands the word over on release.
class WheelTile : public engine::Component {
public:
    bool done = false;   // locked: a contact does not add the tile
    bool first = false;  // the pressed tile of the swipe, locked as such
    std::int32_t contactCount = 0;  // contacts (and the press) since the tile was last released

    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onTriggerEnter(engine::GameObject& other) override;

    // The letter on the tile (its first child's label).
    const std::string& letter() const;

private:
    void stepBack();
};
