/*
 * Keeps one ad service per world and passes each request to the wrapper of its format. onCreated
 * claims the world's slot or marks the component as a surplus copy; start then builds the
 * wrappers, keeps the object across screen loads and hands over the three placements, which on
 * Android begins the loading. Later requests go to the wrappers, while update lets the two
 * full-screen ones give up a stuck show.
 */
#include "ads/GameAds.h"

#include <utility>

#include "ads/AdPlacements.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/AppServices.h"
#include "platform/Log.h"

namespace {
// A world's live service; the world keeps it (World::session).
struct LiveAdService {
    engine::Ref<GameAds> service;
};
}  // namespace

engine::Ref<GameAds>& GameAds::of(engine::World& world) { return world.session<LiveAdService>().service; }

void GameAds::onCreated() {
    engine::Ref<GameAds>& live = of(world());
    if (live) {
        // start and initAds return on this flag, so a copy keeps null wrappers and its update does
        // nothing.
        removed_ = true;
        // The engine removes components only with their object. A kept object that holds
        // nothing but this copy would pile up with every load of its screen, so it goes;
        // an object with other parts stays and keeps them.
        engine::GameObject& self = gameObject();
        // The count of 1 is this component itself.
        if (self.componentIds().size() == 1 && self.childCount() == 0) world().destroy(object());
        return;
    }
    live = refAs<GameAds>();
}

void GameAds::start() {
    if (removed_) return;
    makeWrappers();
    gameObject().keepAcrossLoads();
    if (GameAds* service = of(world()).tryGet())
        service->initAds(std::string(ads::kBannerPlacementId),
                           std::string(ads::kInterstitialPlacementId),
                           std::string(ads::kRewardedVideoPlacementId));
}

void GameAds::update() {
    if (interstitialAdHandler) interstitialAdHandler->checkShowTimeout();
    if (rewardAdHandler) rewardAdHandler->checkShowTimeout();
}

// Fills only the empty slots, so initAds may run before or after start: a wrapper already there
// stays, and with it the `this` that its ad's handlers captured.
void GameAds::makeWrappers() {
    if (!bannerAdHandler) bannerAdHandler = std::make_unique<BannerAdHandler>();
    if (!interstitialAdHandler) interstitialAdHandler = std::make_unique<InterstitialAdHandler>();
    if (!rewardAdHandler) rewardAdHandler = std::make_unique<RewardAdHandler>();
}

void GameAds::initAds(const std::string& bannerAdId, const std::string& interstitialAdId,
                            const std::string& rewardAdId) {
    if (removed_) return;
    makeWrappers();
    const auto orUnset = [](const std::string& id) {
        return id.empty() ? std::string(ads::kPlacementNotSet) : id;
    };
    bannerAdHandler->setAdId(object(), orUnset(bannerAdId));
    interstitialAdHandler->setAdId(object(), orUnset(interstitialAdId));
    rewardAdHandler->setAdId(object(), orUnset(rewardAdId));

    const platform::AppServices* app = world().services().app;
    // Elsewhere the wrappers have identifiers but no ad, so nothing ever counts as loaded and
    // requests take the refusal path.
    if (app == nullptr || app->platform() != platform::PlatformId::Android) return;
    // Calling initAds again replaces the banner, but a full-screen ad already there is kept.
    bannerAdHandler->loadBannerAd();
    interstitialAdHandler->loadInterstitialAd();
    rewardAdHandler->loadRewardAd();
}

bool GameAds::isInterstitialAdLoaded() const {
    return interstitialAdHandler && interstitialAdHandler->isInterstitialAdLoaded();
}

void GameAds::showInterstitialAd(InterstitialAdClosedCallBack interstitialAdClosedCallBack) {
    ++interstitialRequests_;
    if (!interstitialAdHandler) {
        // Not started yet: answered as when nothing is loaded.
        if (interstitialAdClosedCallBack) interstitialAdClosedCallBack();
        world().log().write("Interstitial Ad not loaded!");
        return;
    }
    interstitialAdHandler->showInterstitialAd(std::move(interstitialAdClosedCallBack));
}

void GameAds::showRewardAd(RewardAdSuccessCallBack rewardAdSuccessCallBack,
                               RewardAdFailedCallBack rewardAdFailedCallBack) {
    // Logs the same two lines as a refusal in RewardAdHandler, with the failure callback between
    // them as there.
    if (!rewardAdHandler) {
        world().log().write("Reward Ad Loaded = False");
        if (rewardAdFailedCallBack) rewardAdFailedCallBack();
        world().log().write("Reward Ad not loaded!");
        return;
    }
    rewardAdHandler->showRewardAd(std::move(rewardAdSuccessCallBack), std::move(rewardAdFailedCallBack));
}

bool GameAds::isRewardAdLoaded() const {
    return rewardAdHandler && rewardAdHandler->isRewardAdLoaded();
}

