#pragma once
#include <memory>

#include "ads/FullScreenAdHandler.h"

// The full-screen ad between levels, shown when asked and the frequency cap allows.
//
// Every request is answered exactly once: its callback runs before showInterstitialAd
// returns when nothing is shown, else when the shown ad closes (or is given up).
class InterstitialAdHandler : public FullScreenAdHandler {
public:
    InterstitialAdHandler() : FullScreenAdHandler("Interstitial", "Interstitial ad did close.") {}

    void loadInterstitialAd() { load(); }
    void showInterstitialAd(Callback callback);
    bool isInterstitialAdLoaded() const { return isLoaded(); }

private:
    std::unique_ptr<platform::Ad> create(platform::AdNetwork& network) override;
    void answerShown(bool impressionSeen) override;

    // The shown ad's request; empty at any other time.
    Callback interstitialAdClosedCallBack;
};
