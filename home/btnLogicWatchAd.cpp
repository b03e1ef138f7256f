// btnLogic: coins for a watched video. The add-coins button and the free-coins offer open
// the dialog on its offer; its watch button shows a rewarded video when the phone has a
// network and a video is ready.
#include <string>

#include "ads/WatchAdOffer.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/btnLogic.h"
#include "platform/Log.h"
#include "sound/SFXController.h"

void btnLogic::AddCoinClicked() {
    SFXController::PlaySound("Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void btnLogic::WatchAdClicked() {
    SFXController::PlaySound("Click");
    const engine::Ref<btnLogic> self = refAs<btnLogic>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &btnLogic::OnRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &btnLogic::OnAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

void btnLogic::CloseWatchAd() {
    SFXController::PlaySound("Click");
    watchAdOffer().hide();
}

void btnLogic::OnRewardAdSuccess() {
    rewardAd = false;
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    Coins = WatchAdOffer::payReward(world());
    coinsText.get("coinsText").text = std::to_string(Coins);
    WatchAdOffer::flyCoins();
}

void btnLogic::OnAdClosed() { world().log().write("Ad closed in between"); }

WatchAdOffer btnLogic::watchAdOffer() const {
    return {WatchAd, WatchAdPanel, NoInternetAvailable, NoVideoAvailable};
}
