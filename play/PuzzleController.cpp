#include "play/PuzzleController.h"

#include "platform/Store.h"
#include "play/SwipeLine.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"

engine::Ref<PuzzleController> PuzzleController::Instance;
std::vector<std::string> PuzzleController::answersLeft;
std::vector<engine::ObjectRef> PuzzleController::wheelTiles;
std::vector<engine::ObjectRef> PuzzleController::swipedTiles;
std::vector<std::string> PuzzleController::layoutSlots;
engine::Ref<SwipeLine> PuzzleController::swipeLine;
bool PuzzleController::startMove = false;
bool PuzzleController::tileInputOn = false;

void PuzzleController::onCreated() { Instance = refAs<PuzzleController>(); }

void PuzzleController::writeExperience(platform::Store& store) {
    namespace keys = progress::keys;
    std::int32_t experience = 2;
    // No save between the reads and the writes: the level end's own writes are pending
    // here, and a save now would make them durable without the experience of the same level
    // (a process killed in between left a level counted in "Progress" but not here).
    if (store.hasKey(keys::experience.name))
        experience = progress::addSaturated(store.getInt(keys::experience.name), 2);
    const std::int32_t daily = store.getInt(keys::DailyIntelligence.name);
    store.setInt(keys::experience.name, experience);
    store.setInt(keys::DailyIntelligence.name,
                 progress::addSaturated(daily, 2));
}

void PuzzleController::updateExperience(platform::Store& store) {
    writeExperience(store);
    store.save();
}

void PuzzleController::reset() {
    Instance = {};
    answersLeft.clear();
    wheelTiles.clear();
    swipedTiles.clear();
    layoutSlots.clear();
    swipeLine = {};
    startMove = false;
    tileInputOn = false;
}
