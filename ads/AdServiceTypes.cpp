/*
 * Registers the ad component under its type name and resets the static state behind it.
 */
#include "ads/AdServiceTypes.h"

#include "ads/DelayHandler.h"
#include "ads/FbAdHandler.h"
#include "engine/Registry.h"

void registerAdServiceTypes(engine::Registry& registry) { registry.add<FbAdHandler>("FbAdHandler"); }

void resetAdServiceState() {
    FbAdHandler::reset();
    DelayHandler::reset();
}
