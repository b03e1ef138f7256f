#include "ads/InterstitialAdHandler.h"

#include <utility>

#include "ads/AdHost.h"
#include "ads/InterstitialPacing.h"
#include "platform/AdNetwork.h"

void InterstitialAdHandler::setAdId(engine::ObjectRef host, std::string id) {
    host_ = host;
    adId_ = std::move(id);
}

void InterstitialAdHandler::loadInterstitialAd() {
    if (ads::isUnset(adId_) || interstitialAd) return;
    platform::AdNetwork* network = ads::networkOf(host_);
    if (network == nullptr) return;

    interstitialAd = network->createInterstitial(adId_);
    interstitialAd->registerHost(ads::hostText(host_));
    const platform::AdId id = interstitialAd->id();
    // Events of an ad that is no longer this wrapper's are ignored.
    auto mine = [this, id] { return interstitialAd && interstitialAd->id() == id; };
    platform::AdEventHandlers handlers;
    handlers.loaded = [this, mine] {
        if (!mine() || showing_) return;
        ads::logTo(host_, "Interstitial ad loaded.");
        isLoaded = true;
    };
    handlers.failed = [this, mine](const std::string& error) {
        if (!mine() || showing_) return;
        ads::logTo(host_, "Interstitial ad failed to load with error: " + error);
        // Loads start only at start-up and after a close: this format stays without ads.
        isLoaded = false;
        interstitialAd.reset();
    };
    handlers.impression = [this, mine] {
        if (!mine()) return;
        ads::logTo(host_, "Interstitial ad logged impression.");
        if (showing_) impressionLogged_ = true;
    };
    handlers.clicked = [this, mine] {
        if (mine()) ads::logTo(host_, "Interstitial ad clicked.");
    };
    handlers.closed = [this, mine] {
        // Only a shown ad closes; a close of one never shown answers no request.
        if (mine() && showing_) finishShow("Interstitial ad did close.");
    };
    interstitialAd->setHandlers(std::move(handlers));
    interstitialAd->load();
}

void InterstitialAdHandler::finishShow(const char* why) {
    ads::logTo(host_, why);
    interstitialAd.reset();
    showing_ = false;
    isLoaded = false;
    // Taken before the call, so that the request is answered once even if the callback
    // asks for the next interstitial.
    Callback callback = std::move(interstitialAdClosedCallBack);
    interstitialAdClosedCallBack = nullptr;
    ads::callGuarded(host_, "GameAds.InterstitialAdClosedCallBack", callback);
    loadInterstitialAd();
}

void InterstitialAdHandler::showInterstitialAd(Callback callback) {
    engine::World* world = host_.world();
    if (world != nullptr && !InterstitialPacing::canShowAd(*world)) {
        if (callback) callback();
        ads::logTo(host_, "Interstitial Ad not shown because of low frequency!");
        return;
    }
    if (isLoaded && interstitialAd && world != nullptr) {
        interstitialAdClosedCallBack = std::move(callback);
        isLoaded = false;
        showing_ = true;
        impressionLogged_ = false;
        shownAt_ = world->time();
        interstitialAd->show();
        InterstitialPacing::saveAdShownTime(*world);
        return;
    }
    if (callback) callback();
    ads::logTo(host_, "Interstitial Ad not loaded!");
}

void InterstitialAdHandler::checkShowTimeout() {
    engine::World* world = host_.world();
    if (!showing_ || impressionLogged_ || world == nullptr) return;
    if (world->time() - shownAt_ < kShowTimeoutSeconds) return;
    finishShow("Interstitial ad never came on screen; given up.");
}
