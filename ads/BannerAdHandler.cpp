/*
 * Owns the one banner ad and drives it from creation to the screen. The host and identifier must
 * be set before a load, since the network is reached through the host's world. From then on the
 * ad's events carry control: a load event shows the banner, a failure drops it.
 */
#include "ads/BannerAdHandler.h"

#include <utility>

#include "ads/AdHost.h"
#include "platform/AdNetwork.h"

void BannerAdHandler::setAdId(engine::ObjectRef host, std::string bannerAdId) {
    host_ = host;
    adId_ = std::move(bannerAdId);
}

void BannerAdHandler::loadBannerAd() {
    if (ads::isUnset(adId_)) return;
    adView.reset();
    platform::AdNetwork* network = ads::networkOf(host_);
    // The previous banner is already gone here, so a missing network leaves none.
    if (network == nullptr) return;
    const std::string host = ads::hostText(host_);
    ads::logTo(host_, adId_ + " - > " + host);

    adView = network->createBanner(adId_, platform::AdNetwork::kStandardBannerHeight);
    adView->registerHost(host);
    const platform::AdId id = adView->id();
    // Events of an ad that is no longer this wrapper's are ignored.
    auto mine = [this, id] { return adView && adView->id() == id; };
    platform::AdEventHandlers handlers;
    handlers.loaded = [this, mine] {
        if (!mine()) return;
        ads::logTo(host_, "Banner loaded.");
        adView->show();  // at the bottom of the screen
    };
    handlers.failed = [this, mine](const std::string& error) {
        if (!mine()) return;
        ads::logTo(host_, "Banner failed to load with error: " + error);
        adView.reset();
    };
    handlers.impression = [this, mine] {
        if (mine()) ads::logTo(host_, "Banner logged impression.");
    };
    handlers.clicked = [this, mine] {
        if (mine()) ads::logTo(host_, " Banner clicked.");
    };
    // Attached before load() so that an event raised during the load finds its handler.
    adView->setHandlers(std::move(handlers));
    adView->load();
}
