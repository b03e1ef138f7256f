#include "game/GameTypes.h"

#include "ads/AdServiceTypes.h"
#include "content/ContentTypes.h"
#include "engine/Registry.h"
#include "game/GameState.h"
#include "home/HomeScreenTypes.h"
#include "levels/LevelSelectionTypes.h"
#include "play/PuzzleTypes.h"
#include "progress/ProgressTypes.h"
#include "shared/SharedTypes.h"
#include "sound/SoundTypes.h"

namespace {

// Each folder's own list: its component types for the registry (none in state/) and the
// reset of its class-level fields (none once they are all the world's), lowest folder first.
struct Folder {
    void (*registerTypes)(engine::Registry&);
    void (*resetState)();
};

constexpr Folder kFolders[] = {
    {registerContentTypes, nullptr},                         // content/
    {registerProgressTypes, resetProgressState},             // progress/
    {registerSoundTypes, nullptr},                           // sound/
    {registerSharedTypes, resetSharedState},                 // shared/
    {registerAdServiceTypes, resetAdServiceState},           // ads/
    {registerHomeScreenTypes, nullptr},                      // home/
    {registerLevelSelectionTypes, resetLevelSelectionState}, // levels/
    {registerPuzzleTypes, nullptr},                          // play/: state of its world
};

}  // namespace

void registerGameTypes(engine::Registry& r) {
    for (const Folder& folder : kFolders)
        if (folder.registerTypes != nullptr) folder.registerTypes(r);
}

void resetGameState() {
    for (const Folder& folder : kFolders)
        if (folder.resetState != nullptr) folder.resetState();
}
