// A network that sends events it should not: closes twice, closes ads never shown,
// impressions before the show, loads while on screen. Each request is still answered
// at most once, and only by the ad that was shown for it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/GameAds.h"
#include "engine/World.h"
#include "game/HeadlessServices.h"
#include "platform/AdNetwork.h"
#include "platform/AppServices.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::AdFormat;
using platform::AdId;

// Every load fills at the next poll; everything else happens only when the test fires it.
class RogueNetwork final : public platform::AdNetwork {
public:
    enum class Event { Loaded, Failed, Impression, Closed };

    // The latest ad of a format, live or not.
    AdId latest(AdFormat format) const { return made_.at(format).back(); }
    int shows(AdId id) const { return shows_.count(id) != 0 ? shows_.at(id) : 0; }
    void fire(AdId id, Event e) {
        const EventKind kind = e == Event::Loaded       ? EventKind::Loaded
                               : e == Event::Failed     ? EventKind::Failed
                               : e == Event::Impression ? EventKind::Impression
                                                        : EventKind::Closed;
        queue(id, kind, now(), e == Event::Failed ? "rogue" : "");
    }

protected:
    void created(AdId id, AdFormat format, const std::string&, int) override { made_[format].push_back(id); }
    void hostRegistered(AdId, const std::string&) override {}
    void loadRequested(AdId id) override { queue(id, EventKind::Loaded, now()); }
    void showRequested(AdId id) override { ++shows_[id]; }
    void disposed(AdId) override {}

private:
    std::map<AdFormat, std::vector<AdId>> made_;
    std::map<AdId, int> shows_;
};

using Event = RogueNetwork::Event;

class MisbehavingNetwork : public ::testing::Test {
protected:
    MisbehavingNetwork()
        : hw_(WW_ASSET_DIR, {}, [this](game::HeadlessServices& s) {
              s.app.platformId = platform::PlatformId::Android;
              s.useAds(network);
          }) {
        hw_.world().createObject("AdService")->addComponent<GameAds>();
        step();  // start: the loads are asked for
        step();  // loaded
    }

    // One frame, polling first as the app does.
    void step() { hw_.step(); }
    // Fires the events (all due in the same poll), then runs one frame.
    void fire(AdId id, std::initializer_list<Event> events) {
        for (Event e : events) network.fire(id, e);
        step();
    }

    GameAds& service() { return GameAds::of(hw_.world()).get("ad service"); }
    AdId video() const { return network.latest(AdFormat::RewardedVideo); }
    AdId interstitial() const { return network.latest(AdFormat::Interstitial); }
    void requestVideo() {
        service().showRewardAd([this] { ++success; }, [this] { ++failed; });
    }
    void requestInterstitial() {
        service().showInterstitialAd([this] { ++closed; });
    }

    RogueNetwork network;
    int success = 0;
    int failed = 0;
    int closed = 0;

private:
    testing_support::HeadlessWorld hw_;
};

}  // namespace

TEST_F(MisbehavingNetwork, AVideoClosedTwiceIsAnsweredOnce) {
    requestVideo();
    const AdId shown = video();
    fire(shown, {Event::Impression, Event::Closed, Event::Closed});
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failed, 0);
    // A close for the next video, which was never shown, answers nothing.
    fire(video(), {Event::Closed});
    EXPECT_EQ(success + failed, 1);
    EXPECT_NE(video(), shown);
    EXPECT_TRUE(service().isRewardAdLoaded());  // the stray close did not spoil the next one
}

// Each request keeps its own answer: a refused one is answered at once and never again,
// even when a video that was not shown for it reports a close.
TEST_F(MisbehavingNetwork, ARefusedVideoRequestIsNotAnsweredAgainByALaterClose) {
    int firstFailed = 0;
    int secondFailed = 0;
    int thirdFailed = 0;
    service().showRewardAd([] {}, [&firstFailed] { ++firstFailed; });
    service().showRewardAd([] {}, [&secondFailed] { ++secondFailed; });  // the first took the video
    EXPECT_EQ(secondFailed, 1);
    fire(video(), {Event::Closed});  // closed before its impression
    EXPECT_EQ(firstFailed, 1);
    EXPECT_EQ(secondFailed, 1);

    // The next video is still loading: refused at once.
    ASSERT_FALSE(service().isRewardAdLoaded());
    service().showRewardAd([] {}, [&thirdFailed] { ++thirdFailed; });
    EXPECT_EQ(thirdFailed, 1);
    fire(video(), {Event::Loaded, Event::Closed});  // a close of a video never shown
    EXPECT_EQ(firstFailed, 1);
    EXPECT_EQ(secondFailed, 1);
    EXPECT_EQ(thirdFailed, 1);
    EXPECT_TRUE(service().isRewardAdLoaded());
}

TEST_F(MisbehavingNetwork, AnImpressionBeforeTheShowEarnsNoReward) {
    fire(video(), {Event::Impression});
    requestVideo();
    fire(video(), {Event::Closed});
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(MisbehavingNetwork, LoadedOrFailedWhileOnScreenChangesNothing) {
    requestVideo();
    fire(video(), {Event::Loaded, Event::Failed, Event::Impression});
    EXPECT_FALSE(service().isRewardAdLoaded());
    int before = failed;
    requestVideo();  // still on screen: refused
    EXPECT_EQ(failed, before + 1);
    fire(video(), {Event::Closed});
    EXPECT_EQ(success, 1);

    requestInterstitial();
    fire(interstitial(), {Event::Loaded, Event::Failed});
    EXPECT_FALSE(service().isInterstitialAdLoaded());
    fire(interstitial(), {Event::Closed});
    EXPECT_EQ(closed, 1);
}

TEST_F(MisbehavingNetwork, AnInterstitialClosedTwiceOrNeverShownIsAnsweredOnce) {
    fire(interstitial(), {Event::Closed});  // never shown: ignored
    EXPECT_TRUE(service().isInterstitialAdLoaded());
    EXPECT_EQ(network.shows(interstitial()), 0);

    requestInterstitial();
    const AdId shown = interstitial();
    EXPECT_EQ(network.shows(shown), 1);
    fire(shown, {Event::Closed, Event::Closed});
    EXPECT_EQ(closed, 1);
    fire(interstitial(), {Event::Closed});  // the next one, not shown
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(service().isInterstitialAdLoaded());
}
