#pragma once
// The ad service in the headless world, on the simulated network: a service object made
// as a screen design would make it, and callbacks that count their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/GameAds.h"
#include "engine/World.h"
#include "platform/AppServices.h"
#include "platform/SimulatedAdNetwork.h"
#include "tests/support/HeadlessWorld.h"

namespace ads_test {

using platform::AdFormat;
using platform::PlatformId;
using Lines = std::vector<std::string>;

inline const std::string kBanner{ads::kBannerPlacementId};
inline const std::string kInterstitial{ads::kInterstitialPlacementId};
inline const std::string kVideo{ads::kRewardedVideoPlacementId};

// How often each callback of the requests ran, and whether it ran inside the request.
struct Answers {
    int closed = 0;
    int success = 0;
    int failed = 0;
    friend bool operator==(const Answers&, const Answers&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Answers& a) {
    return out << "{closed " << a.closed << ", success " << a.success << ", failed " << a.failed << "}";
}

class AdService : public ::testing::Test {
protected:
    // Makes the service's object and runs its first frame (start: the loads begin).
    void startService(PlatformId platform = PlatformId::Android) {
        hw.app.platformId = platform;
        engine::GameObject& host = hw.world().createObject("AdService").get();
        host.addComponent<GameAds>();
        hw.step();
    }
    // Past the simulated load latency (0.5 s).
    void startAndLoad(PlatformId platform = PlatformId::Android) {
        startService(platform);
        hw.stepSeconds(1.0f);
    }
    GameAds& service() { return GameAds::of(hw.world()).get("ad service"); }

    void requestInterstitial() {
        service().showInterstitialAd([this] { ++answers.closed; });
    }
    void requestVideo() {
        service().showRewardAd([this] { ++answers.success; }, [this] { ++answers.failed; });
    }
    // The player closes the full-screen ad; its event comes with the next frame.
    void closeAd() {
        ASSERT_TRUE(hw.ads.close()) << "no full-screen ad on screen";
        hw.step();
    }

    int count(const std::string& call) const {
        const auto& calls = hw.ads.calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    testing_support::HeadlessWorld hw;
    Answers answers;
};

}  // namespace ads_test
