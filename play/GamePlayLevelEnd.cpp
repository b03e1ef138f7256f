// The level's end. The result panel, progress and the moves on come with the level-end work;
// for now the routine only marks the level as completed, so that it starts once.
#include "engine/World.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"

engine::Routine GamePlayController::showPannel() {
    isGameCompleted = true;
    co_return;
}

bool GamePlayController::isGameOver() const {
    for (const engine::ObjectRef& cell : allVisibleGrids)
        if (puzzle::labelOf(cell.get("grid cell")).text.empty()) return false;
    return true;
}
