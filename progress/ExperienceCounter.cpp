/*
 * Registers itself on creation as its world's live ExperienceCounter, and reads the saved
 * experience on request, storing a 0 first when there is none; both paths save the store.
 */
#include "progress/ExperienceCounter.h"

#include "engine/World.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"


void ExperienceCounter::onCreated() { world().live<ExperienceCounter>() = refAs<ExperienceCounter>(); }

std::int32_t ExperienceCounter::getExperience() {
    platform::Store& store = world().store();
    const char* key = progress::keys::experience.name;
    if (store.hasKey(key)) {
        const std::int32_t experience = store.getInt(key);
        store.save();
        return experience;
    }
    store.setInt(key, 0);
    store.save();
    return 0;
}

