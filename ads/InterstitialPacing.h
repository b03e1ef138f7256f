#pragma once

namespace engine {
class World;
}

// The interstitial frequency cap: one is shown only when more than 30 seconds of the
// engine clock have passed since the last one of this run. Banners and rewarded videos
// neither ask nor count. Class-level state only; nothing is stored.
class InterstitialPacing {
public:
    static constexpr float kMinimumGapSeconds = 30.0f;

    // Engine clock when the last interstitial was shown; 0 when none was in this run.
    static float lastAdShownTime;
    // Engine clock at the last check.
    static float timeNow;

    static bool canShowAd(engine::World& world);
    static void saveAdShownTime(const engine::World& world);

    static void reset();

private:
    // Whether one was shown, so that a showing at clock 0 still counts.
    static bool shownThisRun_;
};
