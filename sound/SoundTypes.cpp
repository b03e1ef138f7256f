#include "sound/SoundTypes.h"

#include "engine/Registry.h"
#include "sound/MusicController.h"
#include "sound/SoundEffects.h"

void registerSoundTypes(engine::Registry& r) {
    r.add<SoundEffects>("SoundEffects");
    r.add<MusicController>("MusicController");
}

void resetSoundState() {
    SoundEffects::reset();
    MusicController::reset();
}
