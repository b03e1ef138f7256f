/*
 * Turns a press on the watch button into a notice or a rewarded video, and a watched video into
 * coins. watch tests the network, then the ad service, and switches the dialog's contents or hides
 * it; it pays nothing itself. Payment is left to the callbacks: payReward credits the coins,
 * flyCoins only starts their flight, and the two GoneScreen functions stand in when the asking
 * screen no longer exists.
 */
#include "ads/WatchAdOffer.h"

#include <utility>

#include "ads/GameAds.h"
#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/AppServices.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "progress/Counters.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"
#include "shared/CoinFlight.h"

namespace {

// Every coin flight of a watched video starts at the centre of the screen.
constexpr engine::Vec3 kFlightStart{0, 0, 0};

void showObject(const engine::ObjectRef& object, const char* what, bool shown) {
    object.get(what).setActive(shown);
}

}  // namespace

WatchAdOffer::WatchAdOffer(engine::ObjectRef dialog, engine::ObjectRef offer,
                           engine::ObjectRef noInternet, engine::ObjectRef noVideo)
    : dialog_(dialog), offer_(offer), noInternet_(noInternet), noVideo_(noVideo) {}

void WatchAdOffer::show(Content content) const {
    // Each content is set on or off, so a change from Offer to NoVideo also hides the offer.
    showObject(dialog_, "the watch-ad dialog", true);
    showObject(offer_, "WatchAdPanel", content == Content::Offer);
    showObject(noInternet_, "NoInternetAvailable", content == Content::NoInternet);
    showObject(noVideo_, "NoVideoAvailable", content == Content::NoVideo);
}

void WatchAdOffer::hide() const { showObject(dialog_, "the watch-ad dialog", false); }

WatchAdOffer::Outcome WatchAdOffer::watch(engine::World& world, Callback success,
                                          Callback failed) const {
    const platform::AppServices* app = world.services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    // Reachability says only that some network is there, not that it works: with a network
    // and no ad the player gets the no-video notice.
    if (!app->networkReachable()) {
        world.log().write("Error. Check internet connection!");
        show(Content::NoInternet);
        return Outcome::NoNetwork;
    }
    GameAds* service = GameAds::of(world).tryGet();
    // Both notice paths return without running a callback, so a caller must act on the outcome and
    // not wait for one. Where no ad is loaded, as off Android, a press with a network ends here.
    if (service == nullptr || !service->isRewardAdLoaded()) {
        show(Content::NoVideo);
        return Outcome::NoVideo;
    }
    service->showRewardAd(std::move(success), std::move(failed));
    hide();
    return Outcome::VideoShown;
}

std::int32_t WatchAdOffer::payReward(engine::World& world) {
    world.log().write("Ad watched fully");
    return progress::Coins::of(world).credit(kRewardCoins);
}

void WatchAdOffer::flyCoins(engine::World& world) {
    world.live<CoinFlight>().get("the coin flight").addCoins(kFlightStart, kFlyingCoins);
}

void WatchAdOffer::payForGoneScreen(engine::World& world) {
    // Paid before the coin flight is looked up, so a screen without one still gets the reward
    // saved.
    payReward(world);
    if (CoinFlight* coins = world.live<CoinFlight>().tryGet())
        coins->addCoins(kFlightStart, kFlyingCoins);
}

// Has the signature that bound expects for whenGone, like payForGoneScreen.
void WatchAdOffer::closedForGoneScreen(engine::World& world) { world.log().write("Ad closed in between"); }
