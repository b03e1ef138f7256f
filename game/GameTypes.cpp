#include "game/GameTypes.h"

#include "ads/AdServiceTypes.h"
#include "content/ContentTypes.h"
#include "engine/Registry.h"
#include "home/HomeScreenTypes.h"
#include "levels/LevelSelectionTypes.h"
#include "play/PuzzleTypes.h"
#include "progress/ProgressTypes.h"
#include "shared/SharedTypes.h"
#include "sound/SoundTypes.h"

namespace {

// Each folder's component types for the registry (none in state/), lowest folder first. The
// state that outlives a screen is each world's own (World::session), so no folder has any to
// reset between worlds.
using RegisterTypes = void (*)(engine::Registry&);

constexpr RegisterTypes kFolders[] = {
    registerContentTypes,         // content/
    registerProgressTypes,        // progress/
    registerSoundTypes,           // sound/
    registerSharedTypes,          // shared/
    registerAdServiceTypes,       // ads/
    registerHomeScreenTypes,      // home/
    registerLevelSelectionTypes,  // levels/
    registerPuzzleTypes,          // play/
};

}  // namespace

void registerGameTypes(engine::Registry& r) {
    for (const RegisterTypes registerTypes : kFolders) registerTypes(r);
}
