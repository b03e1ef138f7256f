#pragma once
#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {
class World;
}

// Vibration where the platform has it (a phone's browser; nothing on the desktop), behind its
// own setting "Haptics": on unless it holds "Off", a missing key included.
namespace sound {
// A short buzz of `milliseconds` when the setting allows it.
void pulse(engine::World& world, int milliseconds);
}  // namespace sound

// The vibration switch of a settings panel, on the switch's own object: it shows the setting
// from its start, and its operation "toggle" (the switch's button) clicks, turns the setting
// over and saves.
class HapticsSwitch : public engine::Component {
public:
    engine::PictureRef on;
    engine::PictureRef off;

    void start() override;
    void toggle();

private:
    void show();
};
