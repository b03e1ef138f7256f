#include "ads/RewardAdHandler.h"

#include <string>
#include <utility>

#include "ads/AdHost.h"
#include "platform/AdNetwork.h"

std::unique_ptr<platform::Ad> RewardAdHandler::create(platform::AdNetwork& network) {
    return network.createRewardedVideo(adId());
}

void RewardAdHandler::beforeLoad() { ads::logTo(host_, "Loading Reward Ad"); }

void RewardAdHandler::answerShown(bool impressionSeen) {
    // Taken before the call, so that the request is answered once even if the callback
    // asks for the next video.
    Callback success = std::move(rewardAdSuccessCallBack);
    Callback failed = std::move(rewardAdFailedCallBack);
    rewardAdSuccessCallBack = nullptr;
    rewardAdFailedCallBack = nullptr;
    if (impressionSeen)
        ads::callGuarded(host_, "GameAds.RewardAdSuccessCallBack", success);
    else
        ads::callGuarded(host_, "GameAds.RewardAdFailedCallBack", failed);
}

void RewardAdHandler::showRewardAd(Callback success, Callback failed) {
    ads::logTo(host_, std::string("Reward Ad Loaded = ") + (isLoaded() ? "True" : "False"));
    // Kept only for a video that is shown: a refused request must not be answered again when
    // some video closes later.
    if (showLoaded([&] {
            rewardAdSuccessCallBack = std::move(success);
            rewardAdFailedCallBack = std::move(failed);
        }))
        return;
    if (failed) failed();
    ads::logTo(host_, "Reward Ad not loaded!");
}
