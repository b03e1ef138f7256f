/*
 * Gates vibration by the saved haptics setting and runs the switch that turns it over. Both the
 * pulse and the switch's picture read the setting through hapticsOn(), so neither keeps a copy
 * that could go stale.
 */
#include "sound/HapticsSwitch.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "platform/AppServices.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"
#include "sound/SoundEffects.h"

namespace {
bool hapticsOn(const platform::Store& store) {
    const char* key = progress::keys::Haptics.name;
    return !store.hasKey(key) || store.getString(key) != progress::kOff;
}
}  // namespace

void sound::pulse(engine::World& world, int milliseconds) {
    if (!hapticsOn(world.store())) return;
    if (platform::AppServices* app = world.services().app) app->vibrate(milliseconds);
}

void HapticsSwitch::start() { show(); }

void HapticsSwitch::toggle() {
    SoundEffects::playEffect(world(), "Click");
    platform::Store& store = world().store();
    // Stored before show() and pulse() run, as both read it back: turning the switch off gives no
    // buzz.
    store.setString(progress::keys::Haptics.name, hapticsOn(store) ? progress::kOff : progress::kOn);
    store.save();
    show();
    // Turned on, it says so the only way it can.
    sound::pulse(world(), 30);
}

void HapticsSwitch::show() {
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->picture = hapticsOn(world().store()) ? on : off;
}
