#include "ads/AdServiceTypes.h"

#include "ads/InterstitialPacing.h"
#include "ads/GameAds.h"
#include "engine/Registry.h"

void registerAdServiceTypes(engine::Registry& registry) { registry.add<GameAds>("GameAds"); }

void resetAdServiceState() {
    GameAds::reset();
    InterstitialPacing::reset();
}
