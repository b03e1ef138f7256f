#include "play/PuzzleController.h"

#include "engine/World.h"
#include "platform/Store.h"
#include "play/SwipeLine.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"

void PuzzleController::onCreated() { of(world()) = refAs<PuzzleController>(); }

engine::Ref<PuzzleController>& PuzzleController::of(engine::World& world) { return world.live<PuzzleController>(); }

PuzzleSession& PuzzleController::session() const { return world().session<PuzzleSession>(); }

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
