#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "platform/Ad.h"

// The banner across the bottom of the screen: loaded once when the ad service starts and
// left in place. A failed banner is not asked for again in this run.
class BannerAdHandler {
public:
    BannerAdHandler() = default;
    BannerAdHandler(const BannerAdHandler&) = delete;
    BannerAdHandler& operator=(const BannerAdHandler&) = delete;

    void setAdId(engine::ObjectRef host, std::string bannerAdId);
    // Creates, loads and, once loaded, shows the banner; a previous one is disposed first.
    void loadBannerAd();

    const std::string& adId() const { return adId_; }
    // The banner view, while one exists (loading or shown).
    const platform::Ad* banner() const { return adView.get(); }

private:
    std::string adId_;
    std::unique_ptr<platform::Ad> adView;
    engine::ObjectRef host_;
};
