#pragma once

namespace engine {
class World;
}

// The interstitial frequency cap: one is shown only when more than 30 seconds of the
// engine clock have passed since the last one of this run. Banners and rewarded videos
// neither ask nor count. The world's session state (World::session); nothing is stored.
struct InterstitialPacing {
    static constexpr float kMinimumGapSeconds = 30.0f;

    // Engine clock when the last interstitial was shown; 0 when none was in this run.
    float lastAdShownTime = 0.0f;
    // Engine clock at the last check.
    float timeNow = 0.0f;
    // Whether one was shown, so that a showing at clock 0 still counts.
    bool shownThisRun = false;

    // The cap of this world.
    static bool canShowAd(engine::World& world);
    static void saveAdShownTime(engine::World& world);
};
