/*
 * Gives access to the saved experience count through a static Instance, which points to the
 * handler created last until reset empties it.
 */
#include "progress/ExperienceHandler.h"

#include "engine/World.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

engine::Ref<ExperienceHandler> ExperienceHandler::Instance;

void ExperienceHandler::onCreated() { Instance = refAs<ExperienceHandler>(); }

std::int32_t ExperienceHandler::getExperience() {
    platform::Store& store = world().store();
    const char* key = progress::keys::experience.name;
    if (store.hasKey(key)) {
        const std::int32_t experience = store.getInt(key);
        // Even a plain read saves, so earlier unsaved writes to the store go out with it.
        store.save();
        return experience;
    }
    store.setInt(key, 0);
    store.save();
    return 0;
}

void ExperienceHandler::reset() { Instance = {}; }
