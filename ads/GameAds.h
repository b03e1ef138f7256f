#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/BannerAdHandler.h"
#include "ads/InterstitialAdHandler.h"
#include "ads/RewardAdHandler.h"
#include "engine/Component.h"
#include "engine/Handle.h"

// The game's one ad service: a banner at the bottom, interstitials between levels (with
// the 30-second cap) and rewarded videos for coins. The first one created in a world becomes
// its live service (GameAds::of) and is kept across screen loads for the whole run; a copy
// created by a later screen removes itself. Ads load only on Android; anywhere else every request is answered as if
// no ad were loaded.
//
// Callers use GameAds::of(world) only. Each request's callbacks run at most once, on
// the main thread: at once when nothing is shown, else when the shown ad closes. A
// callback that runs later is called inside the engine's error boundary, so it should hold
// a handle to its screen object rather than a pointer (the screen may be gone by then).
class GameAds : public engine::Component {
public:
    using InterstitialAdClosedCallBack = std::function<void()>;
    using RewardAdSuccessCallBack = std::function<void()>;
    using RewardAdFailedCallBack = std::function<void()>;

    // The live service of a world (null before one is created, and after it goes).
    static engine::Ref<GameAds>& of(engine::World& world);

    void onCreated() override;
    void start() override;
    void update() override;

    // Hands each identifier (an empty one as "YOUR_PLACEMENT_ID") with this service's object
    // to its wrapper; on Android then loads the banner, the interstitial and the video.
    void initAds(const std::string& bannerAdId, const std::string& interstitialAdId,
                   const std::string& rewardAdId);
    bool isInterstitialAdLoaded() const;
    // An empty callback is allowed: the request is then only shown or refused.
    void showInterstitialAd(InterstitialAdClosedCallBack interstitialAdClosedCallBack = {});
    void showRewardAd(RewardAdSuccessCallBack rewardAdSuccessCallBack,
                      RewardAdFailedCallBack rewardAdFailedCallBack);
    bool isRewardAdLoaded() const;
    // Interstitials asked for in this world's run, shown or not.
    int interstitialRequests() const { return interstitialRequests_; }

    // Null until the service has started (and on a copy that removed itself).
    std::unique_ptr<BannerAdHandler> bannerAdHandler;
    std::unique_ptr<InterstitialAdHandler> interstitialAdHandler;
    std::unique_ptr<RewardAdHandler> rewardAdHandler;


private:
    void makeWrappers();
    // A copy that found a live service: it does nothing from its creation on.
    bool removed_ = false;
    int interstitialRequests_ = 0;
};
