#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "platform/Ad.h"

// The rewarded video behind the watch-ad buttons. One at a time: created and loaded, shown
// when asked, and after its close the next one is loaded. A failed load is not retried in
// this run. The reward depends on the impression: a video closed after it logged one pays,
// one closed before does not.
//
// Every request is answered exactly once: the failure callback runs before showRewardAd
// returns when nothing is shown, else one of the two runs when the shown video closes.
class RewardAdHandler {
public:
    using Callback = std::function<void()>;
    // A shown video that has logged no impression after this long never came on screen:
    // it is given up as failed and the next one is loaded.
    static constexpr double kShowTimeoutSeconds = 10.0;

    RewardAdHandler() = default;
    RewardAdHandler(const RewardAdHandler&) = delete;
    RewardAdHandler& operator=(const RewardAdHandler&) = delete;

    void setAdId(engine::ObjectRef host, std::string rewardAdId);
    // Creates and loads a video unless one is loading, loaded or on screen.
    void loadRewardAd();
    void showRewardAd(Callback success, Callback failed);
    bool isRewardAdLoaded() const { return isLoaded; }
    // Called every frame: gives up a show that never came on screen.
    void checkShowTimeout();

    const std::string& adId() const { return adId_; }
    // Shown and not yet closed.
    bool isShowing() const { return showing_; }

private:
    // The shown video's request is over: paid or not, the next video loads.
    void finishShow(bool paid, const char* why);

    engine::ObjectRef host_;
    std::string adId_;
    std::unique_ptr<platform::Ad> rewardedVideoAd;
    // Finished loading and not shown yet.
    bool isLoaded = false;
    bool showing_ = false;
    double shownAt_ = 0.0;
    // The video on screen has logged an impression.
    bool eligibleForReward = false;
    // The shown video's request; empty at any other time.
    Callback rewardAdFailedCallBack;
    Callback rewardAdSuccessCallBack;
};
