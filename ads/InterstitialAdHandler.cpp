/*
 * Puts each interstitial request through the frequency cap, then asks the base class for a loaded
 * ad. A refusal by either runs the callback at once; a shown ad keeps it until answerShown, which
 * runs it whether or not an impression was logged.
 */
#include "ads/InterstitialAdHandler.h"

#include <utility>

#include "ads/AdHost.h"
#include "ads/InterstitialPacing.h"
#include "platform/AdNetwork.h"

std::unique_ptr<platform::Ad> InterstitialAdHandler::create(platform::AdNetwork& network) {
    return network.createInterstitial(adId());
}

void InterstitialAdHandler::answerShown(bool) {
    // Taken before the call, so that the request is answered once even if the callback
    // asks for the next interstitial.
    Callback callback = std::move(interstitialAdClosedCallBack);
    interstitialAdClosedCallBack = nullptr;
    ads::callGuarded(host_, "GameAds.InterstitialAdClosedCallBack", callback);
}

void InterstitialAdHandler::showInterstitialAd(Callback callback) {
    engine::World* world = host_.world();
    if (world != nullptr && !InterstitialPacing::canShowAd(*world)) {
        if (callback) callback();
        ads::logTo(host_, "Interstitial Ad not shown because of low frequency!");
        return;
    }
    if (showLoaded([&] { interstitialAdClosedCallBack = std::move(callback); })) {
        // The world is not null here, as showLoaded returns false without one.
        InterstitialPacing::saveAdShownTime(*world);
        return;
    }
    // The callback is still intact: showLoaded runs the lambda only when it shows an ad.
    if (callback) callback();
    ads::logTo(host_, "Interstitial Ad not loaded!");
}
