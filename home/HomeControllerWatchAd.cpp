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

void HomeController::AddCoinClicked() {
    SoundEffects::PlaySound("Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void HomeController::WatchAdClicked() {
    SoundEffects::PlaySound("Click");
    const engine::Ref<HomeController> self = refAs<HomeController>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &HomeController::OnRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &HomeController::OnAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

void HomeController::CloseWatchAd() {
    SoundEffects::PlaySound("Click");
    watchAdOffer().hide();
}

void HomeController::OnRewardAdSuccess() {
    rewardAd = false;
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    Coins = WatchAdOffer::payReward(world());
    coinsText.get("coinsText").text = std::to_string(Coins);
    WatchAdOffer::flyCoins();
}

void HomeController::OnAdClosed() { world().log().write("Ad closed in between"); }

WatchAdOffer HomeController::watchAdOffer() const {
    return {WatchAd, WatchAdPanel, NoInternetAvailable, NoVideoAvailable};
}
