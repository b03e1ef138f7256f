#include "sound/SoundTypes.h"

#include "engine/Registry.h"
#include "sound/MusicController.h"

void registerMusicTypes(engine::Registry& r) { r.add<MusicController>("MusicController"); }

void resetMusicState() { MusicController::reset(); }
