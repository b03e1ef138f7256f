#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "platform/Ad.h"

// The full-screen ad between levels. One at a time: created and loaded, shown when asked
// and the frequency cap allows, and after its close the next one is loaded. A failed load
// is not retried in this run.
//
// Every request is answered exactly once: its callback runs before showInterstitialAd
// returns when nothing is shown, else when the shown ad closes.
class InterstitialAdHandler {
public:
    using Callback = std::function<void()>;
    // A shown ad that has logged no impression after this long never came on screen: it is
    // given up, its request answered and the next one loaded.
    static constexpr double kShowTimeoutSeconds = 10.0;

    InterstitialAdHandler() = default;
    InterstitialAdHandler(const InterstitialAdHandler&) = delete;
    InterstitialAdHandler& operator=(const InterstitialAdHandler&) = delete;

    void setAdId(engine::ObjectRef host, std::string id);
    // Creates and loads an interstitial unless one is loading, loaded or on screen.
    void loadInterstitialAd();
    void showInterstitialAd(Callback callback);
    bool isInterstitialAdLoaded() const { return isLoaded; }
    // Called every frame: gives up a show that never came on screen.
    void checkShowTimeout();

    const std::string& adId() const { return adId_; }
    // Shown and not yet closed.
    bool isShowing() const { return showing_; }

private:
    // The shown ad's request is over: answered, and the next ad loads.
    void finishShow(const char* why);

    std::string adId_;
    std::unique_ptr<platform::Ad> interstitialAd;
    // Finished loading and not shown yet.
    bool isLoaded = false;
    bool showing_ = false;
    double shownAt_ = 0.0;
    bool impressionLogged_ = false;
    engine::ObjectRef host_;
    // The shown ad's request; empty at any other time.
    Callback interstitialAdClosedCallBack;
};
