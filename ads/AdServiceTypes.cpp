/*
 * Registers the GameAds component with the engine under its type name.
 */
#include "ads/AdServiceTypes.h"

#include "ads/GameAds.h"
#include "engine/Registry.h"

void registerAdServiceTypes(engine::Registry& registry) { registry.add<GameAds>("GameAds"); }
