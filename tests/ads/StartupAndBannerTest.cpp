// The ad service's start-up: what loads on which platform, the placements, the banner.
#include <string>

#include "ads/AdPlacements.h"
#include "tests/ads/AdServiceFixture.h"

using namespace ads_test;

TEST_F(AdService, OnAndroidTheBannerLoadsOnceAndShowsAtTheBottom) {
    startService();
    hw.stepSeconds(1.0f);
    // The full sequence in order: the banner is registered with its host before it loads, and
    // shown only after that.
    const Lines bannerCalls{"create banner " + kBanner + " height 50",
                            "register banner " + kBanner + " host AdService",
                            "load banner " + kBanner, "show banner " + kBanner + " at bottom"};
    Lines seen;
    // Calls for the other two formats may fall in between, so they are filtered out; the exact
    // comparison then catches a repeated or reordered banner call.
    for (const std::string& c : hw.ads.calls())
        if (c.find("banner") != std::string::npos) seen.push_back(c);
    EXPECT_EQ(seen, bannerCalls);
    ASSERT_TRUE(hw.ads.bannerAd());
    EXPECT_EQ(hw.ads.bannerAd()->placementId, kBanner);
    EXPECT_EQ(hw.ads.bannerAd()->host, "AdService");

    hw.step();
    ASSERT_TRUE(hw.ads.clickBanner());
    hw.step();
    EXPECT_TRUE(hw.ads.bannerAd()) << "a click leaves the banner in place";

    // Left in place for the rest of the run.
    hw.stepSeconds(120.0f, 0.5f);
    EXPECT_EQ(count("create banner " + kBanner + " height 50"), 1);
    EXPECT_TRUE(hw.ads.bannerAd());
}

TEST_F(AdService, AllThreeFormatsLoadInOrderOnTheServiceObject) {
    startAndLoad();
    const Lines loads{"load banner " + kBanner, "load interstitial " + kInterstitial,
                      "load rewarded video " + kVideo};
    Lines seen;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const std::string& c : hw.ads.calls())
        if (c.rfind("load ", 0) == 0) seen.push_back(c);
    EXPECT_EQ(seen, loads);
    // The host is the object that carries the service, the same one the banner is registered on.
    EXPECT_EQ(count("register interstitial " + kInterstitial + " host AdService"), 1);
    EXPECT_EQ(count("register rewarded video " + kVideo + " host AdService"), 1);
    EXPECT_TRUE(service().isInterstitialAdLoaded());
    EXPECT_TRUE(service().isRewardAdLoaded());
    EXPECT_EQ(count("create rewarded video " + kVideo), 1);
}

TEST_F(AdService, ABannerThatFailsIsLoggedAndNotAskedForAgain) {
    // Refused before the service starts, so that its first and only banner load is the one that
    // fails.
    hw.ads.setFill(AdFormat::Banner, false, "No fill");
    startService();
    hw.stepSeconds(60.0f, 0.5f);
    EXPECT_TRUE(hw.logContains("No fill"));  // the network's reason is told
    EXPECT_EQ(count("load banner " + kBanner), 1);
    // The show call depends on a successful load, so a failed one must leave no trace of it.
    EXPECT_EQ(count("show banner " + kBanner + " at bottom"), 0);
    EXPECT_FALSE(hw.ads.bannerAd());
}

// Off Android nothing is created, and every request is answered before it returns.
TEST_F(AdService, OnTheDesktopNothingLoadsAndEveryRequestIsAnsweredAtOnce) {
    startService(PlatformId::Desktop);
    hw.stepSeconds(5.0f);
    EXPECT_TRUE(hw.ads.calls().empty());
    // Having no ads on this platform is a normal state, so it is not logged as a failure either.
    EXPECT_TRUE(hw.log.lines().empty());
    EXPECT_FALSE(service().isInterstitialAdLoaded());
    EXPECT_FALSE(service().isRewardAdLoaded());

    requestInterstitial();
    // Checked without a step in between, so the callback ran inside the request. The
    // interstitial's callback still comes although no ad was shown.
    EXPECT_EQ(answers, (Answers{1, 0, 0}));
    requestVideo();
    // The tally adds up: {1, 0, 0} from the interstitial, then one failure for the video makes {1,
    // 0, 1}.
    EXPECT_EQ(answers, (Answers{1, 0, 1}));
    service().showInterstitialAd();  // no callback: nothing to answer, nothing fails
    EXPECT_TRUE(hw.ads.calls().empty());
    EXPECT_FALSE(hw.ads.fullScreenAd());
    // A minute later the counts must be unchanged, which rules out a second, delayed answer.
    hw.stepSeconds(60.0f, 0.5f);
    EXPECT_EQ(answers, (Answers{1, 0, 1}));
}

// An identifier left empty becomes the placeholder: only its own format stays without ads.
TEST(AdServicePlacements, AnUnsetPlacementLeavesOnlyItsFormatUnloaded) {
    // Each row gives the three identifiers and, in the same order, which formats must end up with
    // an ad. For "empty banner" that is no banner, but a loaded interstitial and video.
    struct Case {
        const char* name;
        std::string banner, interstitial, video;
        bool bannerLoads, interstitialLoads, videoLoads;
    } cases[] = {
        {"all set", kBanner, kInterstitial, kVideo, true, true, true},
        {"empty banner", "", kInterstitial, kVideo, false, true, true},
        {"placeholder interstitial", kBanner, "YOUR_PLACEMENT_ID", kVideo, true, false, true},
        {"empty video", kBanner, kInterstitial, "", true, true, false},
        {"none set", "", "YOUR_PLACEMENT_ID", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started where nothing loads, then set up again as on a phone with these placements.
        testing_support::HeadlessWorld world;
        engine::GameObject& host = world.world().createObject("AdService").get();
        GameAds& s = host.addComponent<GameAds>();
        // This step lets the component start while the platform still offers no ads, so whatever
        // is found later comes from the initAds call below.
        world.step();
        // The platform has to change before initAds, since off Android nothing would be created.
        world.app.platformId = PlatformId::Android;
        s.initAds(c.banner, c.interstitial, c.video);
        world.stepSeconds(1.0f);
        // A loaded banner shows itself, so its presence on screen stands for the load; the other
        // two formats wait for a request and are asked whether they are ready.
        EXPECT_EQ(world.ads.bannerAd().has_value(), c.bannerLoads);
        EXPECT_EQ(s.isInterstitialAdLoaded(), c.interstitialLoads);
        EXPECT_EQ(s.isRewardAdLoaded(), c.videoLoads);
        // No ad is ever made with the placeholder.
        for (const std::string& call : world.ads.calls())
            EXPECT_EQ(call.find("YOUR_PLACEMENT_ID"), std::string::npos) << call;
    }
}

TEST(AdPlacements, TheShippedPlacementsHaveTheNetworksFormAndOneApp) {
    using namespace ads::placement;
    for (std::string_view id : {ads::kBannerPlacementId, ads::kInterstitialPlacementId,
                                ads::kRewardedVideoPlacementId}) {
        EXPECT_TRUE(hasNetworkForm(id)) << id;
        // The banner is the reference, so its own round holds trivially; the other two must belong
        // to the same app, the part before the underscore.
        EXPECT_EQ(appOf(id), appOf(ads::kBannerPlacementId));
    }
    // The accepted form is digits, one underscore, digits. "123_" and "_456" lack a side,
    // "12a_456" has a letter, "123_45 6" a space and "123_456_7" a second underscore.
    struct Form {
        std::string_view id;
        bool ok;
    } forms[] = {{"1_2", true},       {"123_456", true}, {"123456", false}, {"_456", false},
                 {"123_", false},     {"12a_456", false}, {"123_45 6", false},
                 {"123_456_7", false}, {"", false}};
    for (const Form& f : forms) EXPECT_EQ(hasNetworkForm(f.id), f.ok) << "'" << f.id << "'";
    // Empty and placeholder identifiers are left out of the comparison, so a single real one is
    // consistent by itself.
    EXPECT_TRUE(consistent("1_2", "", "YOUR_PLACEMENT_ID"));
    // App 3 stands against app 1 here.
    EXPECT_FALSE(consistent("1_2", "3_4", "1_5"));
    // The outer two agree on app 1, but "1-3" is neither unset nor well formed, and that alone
    // fails the set.
    EXPECT_FALSE(consistent("1_2", "1-3", "1_5"));
}
