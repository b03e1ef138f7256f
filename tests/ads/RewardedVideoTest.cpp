// Rewarded videos: paid only when closed after the impression, the failure callback
// otherwise, the next video after a close.
#include <stdexcept>
#include <string>

#include "tests/ads/AdServiceFixture.h"

using namespace ads_test;

namespace {

// Each case pairs a closing moment with the whole tally expected, so a payment and a failure
// reported together would fail the test just as the wrong one alone would.
struct CloseCase {
    float closeAfter;  // seconds on screen; the simulated impression comes at 2 s
    Answers answered;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside CloseCase; a
// failing case then reads "closed after 1 s".
void PrintTo(const CloseCase& c, std::ostream* out) { *out << "closed after " << c.closeAfter << " s"; }

// AdService already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RewardedClose : public AdService, public ::testing::WithParamInterface<CloseCase> {};

}  // namespace

TEST_P(RewardedClose, OutcomeFollowsTheImpression) {
    const CloseCase c = GetParam();
    startAndLoad();
    requestVideo();
    const auto shown = hw.ads.fullScreenAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->format, AdFormat::RewardedVideo);
    EXPECT_EQ(shown->placementId, kVideo);
    // Showing a video uses it up: none counts as loaded while it is on screen.
    EXPECT_FALSE(service().isRewardAdLoaded());

    hw.stepSeconds(c.closeAfter);
    // Even 40 s in, long past the impression, nothing is answered: the outcome waits for the
    // close.
    EXPECT_EQ(answers, (Answers{}));
    closeAd();
    EXPECT_EQ(answers, c.answered);
    EXPECT_EQ(count("dispose rewarded video " + kVideo), 1);
    // One creation from the start-up and one from the close, which already prepares the next
    // video.
    EXPECT_EQ(count("create rewarded video " + kVideo), 2);
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(service().isRewardAdLoaded());
    hw.stepSeconds(30.0f, 0.5f);
    EXPECT_EQ(answers, c.answered);  // once
}

// The tally counts interstitial answers, paid videos and failed videos, in that order. Closing at
// 1 s comes before the impression at 2 s and gives {0, 0, 1}; 3 s and 40 s come after it and give
// {0, 1, 0}.
INSTANTIATE_TEST_SUITE_P(Moments, RewardedClose,
                         ::testing::Values(CloseCase{1.0f, Answers{0, 0, 1}},
                                           CloseCase{3.0f, Answers{0, 1, 0}},
                                           CloseCase{40.0f, Answers{0, 1, 0}}));

TEST(RewardedVideo, ARequestWithNothingReadyFailsAtOnce) {
    struct Case {
        const char* name;
        bool fills;
        float wait;
    } cases[] = {{"still loading", true, 0.0f}, {"load failed", false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HeadlessWorld world;
        // Fill and platform are set before the service exists, because it starts loading without
        // being asked.
        world.ads.setFill(AdFormat::RewardedVideo, c.fills, "No fill");
        world.app.platformId = PlatformId::Android;
        world.world().createObject("AdService")->addComponent<GameAds>();
        world.step();
        world.stepSeconds(c.wait);
        Answers got;
        GameAds::of(world.world())->showRewardAd([&got] { ++got.success; }, [&got] { ++got.failed; });
        // No step lies between the request and this check, so the failure callback must have run
        // inside showRewardAd.
        EXPECT_EQ(got, (Answers{0, 0, 1}));
        EXPECT_EQ(std::count(world.ads.calls().begin(), world.ads.calls().end(), "show rewarded video " + kVideo), 0);
        EXPECT_FALSE(world.ads.fullScreenAd());
        // In the "still loading" case the video becomes ready during this wait; the refused
        // request must not be taken up again.
        world.stepSeconds(30.0f, 0.5f);
        EXPECT_EQ(got, (Answers{0, 0, 1}));
    }
}

TEST_F(AdService, AFailedVideoLoadIsLoggedAndNotRetried) {
    hw.ads.setFill(AdFormat::RewardedVideo, false, "No fill");
    startService();
    hw.stepSeconds(120.0f, 0.5f);
    EXPECT_TRUE(hw.logContains("No fill"));  // the network's reason is told
    EXPECT_EQ(count("load rewarded video " + kVideo), 1);
    EXPECT_FALSE(service().isRewardAdLoaded());
}

// A second request while a video is on screen fails at once and leaves the first
// request's callbacks to the close.
TEST_F(AdService, ARequestWhileAVideoShowsDoesNotTakeOverTheShownOne) {
    startAndLoad();
    Answers first;
    service().showRewardAd([&first] { ++first.success; }, [&first] { ++first.failed; });
    hw.stepSeconds(3.0f);  // impression logged
    // This request counts into the fixture's answers and the earlier one into first, which keeps
    // the two apart.
    requestVideo();
    EXPECT_EQ(answers, (Answers{0, 0, 1}));
    closeAd();
    EXPECT_EQ(first, (Answers{0, 1, 0}));
    EXPECT_EQ(answers, (Answers{0, 0, 1}));
}

TEST_F(AdService, TwoVideosInARowAreEachAnsweredOnce) {
    startAndLoad();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("video " + std::to_string(i));
        ASSERT_TRUE(service().isRewardAdLoaded());
        requestVideo();
        hw.stepSeconds(3.0f);
        closeAd();
        // The tally runs on across the loop: {0, 1, 0} after the first video, {0, 2, 0} after the
        // second.
        EXPECT_EQ(answers, (Answers{0, i, 0}));
        hw.stepSeconds(1.0f);
    }
}

TEST_F(AdService, ACallbackThatFailsIsLoggedAndTheNextVideoStillLoads) {
    startAndLoad();
    // The exception leaves the callback during the close, the same step that prepares the next
    // video, so the checks below show that the close carries on past it.
    service().showRewardAd([] { throw std::runtime_error("missing object 'btnLogic'"); }, {});
    hw.stepSeconds(3.0f);
    closeAd();
    EXPECT_TRUE(hw.logContains("GameAds.RewardAdSuccessCallBack: missing object 'btnLogic'"));
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(service().isRewardAdLoaded());
}

// The network never puts the video on screen: after a while the request fails and the
// next video loads.
TEST_F(AdService, AVideoThatNeverComesOnScreenIsGivenUpAsFailed) {
    hw.ads.setShowFails(AdFormat::RewardedVideo, true);
    startAndLoad();
    requestVideo();
    // Together with the next wait this brackets the time limit: still unanswered at 9 s, given up
    // by 11 s.
    hw.stepSeconds(9.0f, 0.5f);
    EXPECT_EQ(answers, (Answers{}));
    hw.stepSeconds(2.0f, 0.5f);
    EXPECT_EQ(answers, (Answers{0, 0, 1}));
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(service().isRewardAdLoaded());
}
