// Interstitials: the 30-second cap, the callback of each request, the next load after a close.
#include <stdexcept>
#include <string>

#include "ads/InterstitialPacing.h"
#include "tests/ads/AdServiceFixture.h"

using namespace ads_test;

namespace {

// Steps of half a second keep the engine clock exact, so that the cap's edge can be hit.
constexpr float kHalf = 0.5f;

class Interstitials : public AdService {
protected:
    // Started and loaded at clock 1.0; the first interstitial is shown at once (the first
    // of a run passes the cap however early) and closed, so the next one is ready and the
    // cap counts from 1.0.
    void showFirstAndClose() {
        hw.app.platformId = PlatformId::Android;
        hw.world().createObject("AdService")->addComponent<GameAds>();
        hw.step(2, kHalf);
        ASSERT_DOUBLE_EQ(hw.world().time(), 1.0);
        ASSERT_TRUE(service().isInterstitialAdLoaded());
        requestInterstitial();
        ASSERT_TRUE(hw.ads.fullScreenAd());
        ASSERT_TRUE(hw.ads.close());
        hw.step(1, kHalf);
        ASSERT_EQ(answers, (Answers{1, 0, 0}));
    }
    // Steps on until the engine clock reads `time`.
    void stepTo(double time) {
        while (hw.world().time() < time - 1e-9) hw.step(1, kHalf);
        ASSERT_DOUBLE_EQ(hw.world().time(), time);
    }
};

struct CapCase {
    double gap;  // seconds since the last interstitial was shown
    bool shown;
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << "gap " << c.gap << " s"; }

class InterstitialCap : public Interstitials, public ::testing::WithParamInterface<CapCase> {};

}  // namespace

TEST_P(InterstitialCap, OneIsShownOnlyMoreThanThirtySecondsAfterTheLast) {
    const CapCase c = GetParam();
    showFirstAndClose();
    stepTo(1.0 + c.gap);
    ASSERT_TRUE(service().isInterstitialAdLoaded());

    requestInterstitial();
    EXPECT_EQ(hw.ads.fullScreenAd().has_value(), c.shown);
    EXPECT_FLOAT_EQ(hw.world().session<InterstitialPacing>().timeNow, static_cast<float>(1.0 + c.gap));
    if (c.shown) {
        EXPECT_EQ(answers, (Answers{1, 0, 0}));  // answered when it closes
        EXPECT_FALSE(service().isInterstitialAdLoaded());
        EXPECT_FLOAT_EQ(hw.world().session<InterstitialPacing>().lastAdShownTime, static_cast<float>(1.0 + c.gap));
        ASSERT_TRUE(hw.ads.close());
        hw.step(1, kHalf);
        EXPECT_EQ(answers, (Answers{2, 0, 0}));
    } else {
        EXPECT_EQ(answers, (Answers{2, 0, 0}));  // answered before the call returned
        EXPECT_TRUE(service().isInterstitialAdLoaded());  // kept for a later request
        EXPECT_FLOAT_EQ(hw.world().session<InterstitialPacing>().lastAdShownTime, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, InterstitialCap,
                         ::testing::Values(CapCase{10.0, false}, CapCase{29.5, false}, CapCase{30.0, false},
                                           CapCase{30.5, true}, CapCase{90.0, true}));

TEST_F(Interstitials, TheCallbackRunsWhenTheAdClosesAndTheNextOneLoads) {
    startAndLoad();
    requestInterstitial();
    const auto shown = hw.ads.fullScreenAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->placementId, kInterstitial);
    EXPECT_EQ(shown->host, "AdService");
    EXPECT_FALSE(service().isInterstitialAdLoaded());
    hw.stepSeconds(5.0f);
    EXPECT_EQ(answers, (Answers{0, 0, 0}));  // not before the close
    ASSERT_TRUE(hw.ads.clickFullScreen());
    hw.step();
    // A click leaves the ad on screen and the request waiting for the close.
    EXPECT_TRUE(hw.ads.fullScreenAd());
    EXPECT_EQ(answers, (Answers{0, 0, 0}));

    closeAd();
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
    EXPECT_EQ(count("dispose interstitial " + kInterstitial), 1);
    EXPECT_EQ(count("create interstitial " + kInterstitial), 2);  // the next one
    EXPECT_FALSE(service().isInterstitialAdLoaded());
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(service().isInterstitialAdLoaded());
    hw.stepSeconds(60.0f, 0.5f);
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
}

enum class NotReady { StillLoading, LoadFailed, AnotherOnScreen };

void PrintTo(NotReady s, std::ostream* out) {
    *out << (s == NotReady::StillLoading ? "still loading"
             : s == NotReady::LoadFailed ? "load failed" : "another on screen");
}

class InterstitialNotReady : public Interstitials, public ::testing::WithParamInterface<NotReady> {};

TEST_P(InterstitialNotReady, IsAnsweredAtOnceAndShowsNothing) {
    switch (GetParam()) {
        case NotReady::StillLoading: startService(); break;
        case NotReady::LoadFailed:
            hw.ads.setFill(AdFormat::Interstitial, false, "No fill");
            startAndLoad();
            EXPECT_FALSE(service().isInterstitialAdLoaded());
            EXPECT_TRUE(hw.logContains("No fill"));  // the network's reason is told
            break;
        case NotReady::AnotherOnScreen:
            startAndLoad();
            service().showInterstitialAd();
            hw.stepSeconds(40.0f, kHalf);  // past the cap, the first still on screen
            break;
    }
    const auto before = hw.ads.fullScreenAd();
    requestInterstitial();
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
    const auto after = hw.ads.fullScreenAd();
    EXPECT_EQ(after.has_value(), before.has_value());
    if (before && after) {
        EXPECT_EQ(after->id, before->id);
    }
    hw.stepSeconds(60.0f, kHalf);
    EXPECT_EQ(answers, (Answers{1, 0, 0}));  // never again
}

INSTANTIATE_TEST_SUITE_P(States, InterstitialNotReady,
                         ::testing::Values(NotReady::StillLoading, NotReady::LoadFailed,
                                           NotReady::AnotherOnScreen));

TEST_F(Interstitials, AFailedLoadIsNotRetriedInThisRun) {
    hw.ads.setFill(AdFormat::Interstitial, false, "Network error");
    startService();
    hw.stepSeconds(120.0f, kHalf);
    EXPECT_EQ(count("load interstitial " + kInterstitial), 1);
    EXPECT_TRUE(hw.logContains("Network error"));  // the network's reason is told
    EXPECT_FALSE(service().isInterstitialAdLoaded());
    // The other formats are not affected.
    EXPECT_TRUE(service().isRewardAdLoaded());
}

// A callback that fails is logged; the wrapper still loads the next interstitial.
TEST_F(Interstitials, ACallbackThatFailsOnCloseStillLetsTheNextOneLoad) {
    startAndLoad();
    service().showInterstitialAd([] { throw std::runtime_error("missing object 'GameDataHandler'"); });
    closeAd();
    EXPECT_TRUE(hw.logContains(
        "GameAds.InterstitialAdClosedCallBack: missing object 'GameDataHandler'"));
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(service().isInterstitialAdLoaded());
}

// The network never puts the ad on screen: no impression, no close. The request is
// answered after a while and the next interstitial loads.
TEST_F(Interstitials, AShowThatNeverComesOnScreenIsGivenUp) {
    hw.ads.setShowFails(AdFormat::Interstitial, true);
    startAndLoad();
    requestInterstitial();
    hw.stepSeconds(9.0f, kHalf);
    EXPECT_EQ(answers, (Answers{0, 0, 0}));
    hw.stepSeconds(2.0f, kHalf);
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
    EXPECT_EQ(count("create interstitial " + kInterstitial), 2);
    hw.stepSeconds(60.0f, kHalf);
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
}

// Two worlds side by side, each with its own ad service and its own cap: neither world's
// service removes the other's as a copy, and an interstitial shown in one leaves the
// other's first one free to show.
TEST(InterstitialWorlds, EachWorldHasItsOwnServiceAndCap) {
    testing_support::HeadlessWorld a, b;
    for (testing_support::HeadlessWorld* w : {&a, &b}) {
        w->app.platformId = PlatformId::Android;
        w->world().createObject("AdService")->addComponent<GameAds>();
        w->step(2, kHalf);
    }
    ASSERT_TRUE(GameAds::of(a.world()) && GameAds::of(b.world()));
    EXPECT_NE(GameAds::of(a.world()).tryGet(), GameAds::of(b.world()).tryGet());
    int answered = 0;
    GameAds::of(a.world())->showInterstitialAd([&answered] { ++answered; });
    ASSERT_TRUE(a.ads.fullScreenAd());
    EXPECT_TRUE(b.world().session<InterstitialPacing>().lastAdShownTime == 0.0f);
    GameAds::of(b.world())->showInterstitialAd([&answered] { ++answered; });
    EXPECT_TRUE(b.ads.fullScreenAd()) << "b's first interstitial passes its own cap";
    EXPECT_EQ(answered, 0);
}
