#include "play/GamePlayController.h"

#include "platform/Store.h"
#include "play/CLineManager.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"

engine::Ref<GamePlayController> GamePlayController::Instance;
std::vector<std::string> GamePlayController::WordsArray;
std::vector<engine::ObjectRef> GamePlayController::BlockArray;
std::vector<engine::ObjectRef> GamePlayController::PointsQueue;
std::vector<std::string> GamePlayController::L1;
engine::Ref<CLineManager> GamePlayController::CLManager;
bool GamePlayController::startMove = false;
bool GamePlayController::MouseEvents = false;

void GamePlayController::onCreated() { Instance = refAs<GamePlayController>(); }

void GamePlayController::writeExperience(platform::Store& store) {
    namespace keys = progress::keys;
    std::int32_t experience = 2;
    // No save between the reads and the writes: the level end's own writes are pending
    // here, and a save now would make them durable without the experience of the same level
    // (a process killed in between left a level counted in "Progress" but not here).
    if (store.hasKey(keys::experience.name))
        experience = progress::addChecked(store.getInt(keys::experience.name), 2, keys::experience.name);
    const std::int32_t daily = store.getInt(keys::DailyInteligence.name);
    store.setInt(keys::experience.name, experience);
    store.setInt(keys::DailyInteligence.name,
                 progress::addChecked(daily, 2, keys::DailyInteligence.name));
}

void GamePlayController::updateExperience(platform::Store& store) {
    writeExperience(store);
    store.save();
}

void GamePlayController::reset() {
    Instance = {};
    WordsArray.clear();
    BlockArray.clear();
    PointsQueue.clear();
    L1.clear();
    CLManager = {};
    startMove = false;
    MouseEvents = false;
}
