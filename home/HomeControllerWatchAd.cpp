// HomeController: coins for a watched video. The add-coins button and the free-coins offer open
// the dialog on its offer; its watch button shows a rewarded video when the phone has a
// network and a video is ready.
#include <string>

#include "ads/WatchAdOffer.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeController.h"
#include "platform/Log.h"
#include "sound/SoundEffects.h"

void HomeController::addCoinsClicked() {
    SoundEffects::playEffect(world(), "Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void HomeController::watchAdClicked() {
    SoundEffects::playEffect(world(), "Click");
    const engine::Ref<HomeController> self = refAs<HomeController>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &HomeController::onRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &HomeController::onAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

void HomeController::closeWatchAd() {
    SoundEffects::playEffect(world(), "Click");
    watchAdOffer().hide();
}

void HomeController::onRewardAdSuccess() {
    rewardAd = false;
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    shownCoins = WatchAdOffer::payReward(world());
    coinsText.get("coinsText").text = std::to_string(shownCoins);
    WatchAdOffer::flyCoins(world());
}

void HomeController::onAdClosed() { world().log().write("Ad closed in between"); }

