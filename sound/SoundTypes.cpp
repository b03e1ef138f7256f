/*
 * Registers both sound components by class name and clears their static state; neither reset
 * depends on the other.
 */
#include "sound/SoundTypes.h"

#include "engine/Registry.h"
#include "sound/MusicController.h"
#include "sound/SFXController.h"

void registerSoundTypes(engine::Registry& r) {
    r.add<SFXController>("SFXController");
    r.add<MusicController>("MusicController");
}

void resetSoundState() {
    SFXController::reset();
    MusicController::reset();
}
