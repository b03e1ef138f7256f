#pragma once
#include <memory>

#include "ads/FullScreenAdHandler.h"

// The rewarded video behind the watch-ad buttons. The reward depends on the impression: a
// video closed after it logged one pays, one closed before (or given up) does not.
//
// Every request is answered exactly once: the failure callback runs before showRewardAd
// returns when nothing is shown, else one of the two runs when the shown video closes.
class RewardAdHandler : public FullScreenAdHandler {
public:
    RewardAdHandler() : FullScreenAdHandler("RewardedVideo", "Rewarded video ad did close.") {}

    void loadRewardAd() { load(); }
    void showRewardAd(Callback success, Callback failed);
    bool isRewardAdLoaded() const { return isLoaded(); }

private:
    std::unique_ptr<platform::Ad> create(platform::AdNetwork& network) override;
    void answerShown(bool impressionSeen) override;
    void beforeLoad() override;

    // The shown video's request; empty at any other time.
    Callback rewardAdFailedCallBack;
    Callback rewardAdSuccessCallBack;
};
