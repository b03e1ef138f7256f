/*
 * Registers the three sound component types under their names; HapticsSwitch also gets two fields
 * and a "toggle" operation bound to its members.
 */
#include "sound/SoundTypes.h"

#include "engine/Registry.h"
#include "sound/HapticsSwitch.h"
#include "sound/MusicController.h"
#include "sound/SoundEffects.h"

void registerSoundTypes(engine::Registry& r) {
    r.add<SoundEffects>("SoundEffects");
    r.add<MusicController>("MusicController");
    r.add<HapticsSwitch>("HapticsSwitch")
        .field("on", &HapticsSwitch::on)
        .field("off", &HapticsSwitch::off)
        .op("toggle", &HapticsSwitch::toggle);
}
