#include "ads/RewardAdHandler.h"

#include <utility>

#include "ads/AdHost.h"
#include "platform/AdNetwork.h"

void RewardAdHandler::setAdId(engine::ObjectRef host, std::string rewardAdId) {
    host_ = host;
    adId_ = std::move(rewardAdId);
}

void RewardAdHandler::loadRewardAd() {
    if (ads::isUnset(adId_)) return;
    ads::logTo(host_, "Loading Reward ADDDDDDDDDDD");
    if (rewardedVideoAd) return;
    platform::AdNetwork* network = ads::networkOf(host_);
    if (network == nullptr) return;

    rewardedVideoAd = network->createRewardedVideo(adId_);
    rewardedVideoAd->registerHost(ads::hostText(host_));
    const platform::AdId id = rewardedVideoAd->id();
    // Events of an ad that is no longer this wrapper's are ignored.
    auto mine = [this, id] { return rewardedVideoAd && rewardedVideoAd->id() == id; };
    platform::AdEventHandlers handlers;
    handlers.loaded = [this, mine] {
        if (!mine() || showing_) return;
        ads::logTo(host_, "RewardedVideo ad loaded.");
        isLoaded = true;
    };
    handlers.failed = [this, mine](const std::string& error) {
        if (!mine() || showing_) return;
        ads::logTo(host_, "RewardedVideo ad failed to load with error: " + error);
        // Loads start only at start-up and after a close: this format stays without ads.
        isLoaded = false;
        rewardedVideoAd.reset();
    };
    handlers.impression = [this, mine] {
        if (!mine()) return;
        ads::logTo(host_, "RewardedVideo ad logged impression.");
        // Only an impression on screen earns the reward.
        if (showing_) eligibleForReward = true;
    };
    handlers.clicked = [this, mine] {
        if (mine()) ads::logTo(host_, "RewardedVideo ad clicked.");
    };
    handlers.closed = [this, mine] {
        // Only a shown video closes; a close of one never shown answers no request.
        if (!mine() || !showing_) return;
        finishShow(eligibleForReward, "Rewarded video ad did close.");
    };
    rewardedVideoAd->setHandlers(std::move(handlers));
    rewardedVideoAd->load();
}

void RewardAdHandler::finishShow(bool paid, const char* why) {
    ads::logTo(host_, why);
    rewardedVideoAd.reset();
    showing_ = false;
    isLoaded = false;
    eligibleForReward = false;
    // Taken before the call, so that the request is answered once even if the callback
    // asks for the next video.
    Callback success = std::move(rewardAdSuccessCallBack);
    Callback failed = std::move(rewardAdFailedCallBack);
    rewardAdSuccessCallBack = nullptr;
    rewardAdFailedCallBack = nullptr;
    if (paid)
        ads::callGuarded(host_, "GameAds.RewardAdSuccessCallBack", success);
    else
        ads::callGuarded(host_, "GameAds.RewardAdFailedCallBack", failed);
    loadRewardAd();
}

void RewardAdHandler::showRewardAd(Callback success, Callback failed) {
    ads::logTo(host_, std::string("Reward Ad Loaded = ") + (isLoaded ? "True" : "False"));
    engine::World* world = host_.world();
    if (isLoaded && rewardedVideoAd && world != nullptr) {
        // Kept only for a video that is shown: a refused request must not be answered again
        // when some video closes later.
        rewardAdSuccessCallBack = std::move(success);
        rewardAdFailedCallBack = std::move(failed);
        isLoaded = false;
        showing_ = true;
        eligibleForReward = false;
        shownAt_ = world->time();
        rewardedVideoAd->show();
        return;
    }
    if (failed) failed();
    ads::logTo(host_, "Reward Ad not loaded!");
}

void RewardAdHandler::checkShowTimeout() {
    engine::World* world = host_.world();
    if (!showing_ || eligibleForReward || world == nullptr) return;
    if (world->time() - shownAt_ < kShowTimeoutSeconds) return;
    finishShow(false, "RewardedVideo ad never came on screen; given up.");
}
