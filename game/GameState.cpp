/*
 * Returns class-level state to its starting values by calling the resets one after another; it
 * needs no world or registry.
 */
#include "game/GameState.h"

#include "ads/AdServiceTypes.h"
#include "content/ReadXML.h"
#include "play/GamePlayController.h"
#include "progress/ExperienceHandler.h"
#include "play/GamaDataHandler.h"
#include "home/HomeScreenTypes.h"
#include "levels/LevelSelectionTypes.h"
#include "home/btnLogic.h"
#include "home/cat_selection.h"
#include "sound/SoundTypes.h"
#include "sound/SFXController.h"

void resetGameState() {
    ReadXML::reset();
    GamePlayController::reset();
    GamaDataHandler::reset();
    ExperienceHandler::reset();
    SFXController::reset();
    btnLogic::reset();
    cat_selection::reset();
    // Covers btnLogic again along with AddLevels; clearing an instance handle twice changes
    // nothing.
    resetHomeScreenState();
    resetLevelSelectionState();
    resetAdServiceState();
    resetMusicState();
}
