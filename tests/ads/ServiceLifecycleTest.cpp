// One ad service for the whole run: kept across screen loads, later copies remove
// themselves, and the screen design holds it.
#include <string>

#include "content/LevelFile.h"
#include "engine/Component.h"
#include "tests/ads/AdServiceFixture.h"

using namespace ads_test;

namespace {

int objectsNamed(engine::World& world, const std::string& name) {
    int n = 0;
    world.forEachObject([&](engine::GameObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
}

// A component that shares an object with the ad service in a design.
class Neighbour : public engine::Component {};

}  // namespace

TEST_F(AdService, ASecondServiceRemovesItselfAndTheFirstKeepsItsAdsAndCallbacks) {
    startAndLoad();
    const engine::Ref<GameAds> first = GameAds::of(hw.world());
    requestVideo();
    hw.stepSeconds(3.0f);
    const std::size_t callsBefore = hw.ads.calls().size();

    hw.world().createObject("AdService")->addComponent<GameAds>();
    hw.stepSeconds(1.0f);
    EXPECT_TRUE(GameAds::of(hw.world()) == first);
    EXPECT_EQ(objectsNamed(hw.world(), "AdService"), 1);  // the copy's object held nothing else
    EXPECT_EQ(hw.ads.calls().size(), callsBefore);         // the copy loaded nothing

    closeAd();
    EXPECT_EQ(answers, (Answers{0, 1, 0}));
    EXPECT_TRUE(first->interstitialAdHandler->isInterstitialAdLoaded());
}

TEST(AdServiceCopies, ACopyOnAnObjectWithOtherPartsLeavesThemInPlace) {
    testing_support::HeadlessWorld hw({}, [](engine::Registry& r) { r.add<Neighbour>("Neighbour"); });
    hw.app.platformId = PlatformId::Android;
    hw.world().createObject("AdService")->addComponent<GameAds>();
    hw.step();
    engine::GameObject& other = hw.world().createObject("Shared").get();
    other.addComponent<Neighbour>();
    GameAds& copy = other.addComponent<GameAds>();
    hw.stepSeconds(1.0f);
    ASSERT_TRUE(hw.world().find("Shared"));
    EXPECT_NE(GameAds::of(hw.world()).tryGet(), &copy);
    EXPECT_FALSE(copy.interstitialAdHandler);
    // Asked directly, the copy answers as if nothing were loaded.
    int failed = 0;
    copy.showRewardAd({}, [&failed] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(hw.ads.fullScreenAd());
}

TEST_F(AdService, TheServiceIsKeptAcrossScreenLoads) {
    startAndLoad();
    const engine::Ref<GameAds> first = GameAds::of(hw.world());
    requestVideo();
    hw.world().loadScreen("MainGamePlay");
    hw.step();
    hw.stepSeconds(3.0f);
    closeAd();
    EXPECT_TRUE(GameAds::of(hw.world()) == first);
    EXPECT_EQ(answers, (Answers{0, 1, 0}));
}

// The puzzle screen's design holds the service: one object for the whole run, however
// often the screen loads, and one set of ads.
TEST_F(AdService, ThePuzzleScreenHoldsOneServiceForTheRun) {
    hw.app.platformId = PlatformId::Android;
    engine::GameObject& reader = hw.world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    LevelFile::loadLevel(hw.world(), 1, 1);
    hw.load("MainGamePlay");
    ASSERT_TRUE(GameAds::of(hw.world()));
    const engine::Ref<GameAds> first = GameAds::of(hw.world());
    EXPECT_EQ(first->gameObject().name(), "AdService");
    for (int i = 0; i < 3; ++i) {
        hw.world().loadScreen("MainGamePlay");
        hw.stepSeconds(1.0f);
    }
    EXPECT_TRUE(GameAds::of(hw.world()) == first);
    EXPECT_EQ(objectsNamed(hw.world(), "AdService"), 1);
    EXPECT_EQ(count("create banner " + kBanner + " height 50"), 1);
    EXPECT_EQ(count("create interstitial " + kInterstitial), 1);
    EXPECT_EQ(count("create rewarded video " + kVideo), 1);
    EXPECT_TRUE(first->isInterstitialAdLoaded());
    EXPECT_TRUE(first->isRewardAdLoaded());
}
