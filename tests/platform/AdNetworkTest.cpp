/*
 * Tests two ad networks through one Ad interface: a simulated one that can be scripted and one
 * whose loads all fail. Loading, showing, clicking and closing give rise to events, but handlers
 * run from poll, which is also given the time and moves the clock. The tests therefore act, poll,
 * and then read the list their handlers wrote into. An ad has to be loaded before it can be shown,
 * and it is dropped by dispose or by destroying its owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/NoAdNetwork.h"
#include "platform/SimulatedAdNetwork.h"

using platform::Ad;
using platform::AdEventHandlers;
using platform::AdFormat;
using platform::NoAdNetwork;
using platform::SimulatedAdNetwork;

namespace {

using Events = std::vector<std::string>;

// Handlers that write each event into a list, as "loaded", "failed: TEXT", ...
AdEventHandlers recordInto(Events& events) {
    // The lambdas keep a reference to the list, so it must outlive any poll that may still run
    // them.
    AdEventHandlers h;
    h.loaded = [&events] { events.push_back("loaded"); };
    h.failed = [&events](const std::string& error) { events.push_back("failed: " + error); };
    h.impression = [&events] { events.push_back("impression"); };
    h.clicked = [&events] { events.push_back("clicked"); };
    h.closed = [&events] { events.push_back("closed"); };
    return h;
}

class SimulatedAds : public ::testing::Test {
protected:
    // Created, registered with the host, handlers set, loaded, and polled until loaded.
    std::unique_ptr<Ad> readyAd(AdFormat format, const std::string& placement, Events& into) {
        auto ad = format == AdFormat::Banner         ? network.createBanner(placement)
                  : format == AdFormat::Interstitial ? network.createInterstitial(placement)
                                                     : network.createRewardedVideo(placement);
        ad->registerHost("GameAds");
        ad->setHandlers(recordInto(into));
        ad->load();
        // Ten seconds from now covers the load time, and the clock stays there for the rest of the
        // test. The poll also delivers what is due for other ads of this network. The list must be
        // empty on entry and is emptied again for the caller.
        network.poll(network.now() + 10.0);
        EXPECT_EQ(into, Events{"loaded"});
        into.clear();
        return ad;
    }

    SimulatedAdNetwork network;
    Events events;
};

}  // namespace

TEST_F(SimulatedAds, ALoadReportsOnlyThroughPollAfterItsLatency) {
    network.setLoadLatency(AdFormat::Interstitial, 0.5);
    // Puts the clock at 1.0 before loading, so a latency of 0.5 makes the load due at 1.5: a poll
    // at 1.4 brings nothing and one at exactly 1.5 delivers it.
    network.poll(1.0);
    auto ad = network.createInterstitial("1_2");
    ad->setHandlers(recordInto(events));
    ad->load();
    EXPECT_TRUE(events.empty());  // never from inside the call
    network.poll(1.4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network.isReady("1_2"));
    network.poll(1.5);
    EXPECT_EQ(events, Events{"loaded"});
    EXPECT_TRUE(network.isReady("1_2"));
    network.poll(9.0);
    EXPECT_EQ(events, Events{"loaded"});  // once
}

TEST_F(SimulatedAds, WithoutFillALoadFailsWithTheErrorAndNothingShows) {
    network.setFill(AdFormat::RewardedVideo, false, "No fill for this placement");
    auto ad = network.createRewardedVideo("1_4");
    ad->setHandlers(recordInto(events));
    ad->load();
    network.poll(1.0);
    EXPECT_EQ(events, Events{"failed: No fill for this placement"});
    // A failed load leaves nothing to show, so show() adds no event and the list still holds the
    // one failure.
    ad->show();
    network.poll(10.0);
    EXPECT_FALSE(network.fullScreenAd().has_value());
    EXPECT_EQ(events.size(), 1u);

    // Only that format: the others still fill.
    Events other;
    readyAd(AdFormat::Interstitial, "1_3", other);
}

TEST_F(SimulatedAds, AVideoLogsItsImpressionAfterTwoSecondsAndClosesOnClose) {
    auto ad = readyAd(AdFormat::RewardedVideo, "1_4", events);
    // Sets a round start time: shown at 20.0, the impression is due at 22.0, so 21.9 is too early.
    network.poll(20.0);
    ad->show();
    const auto shown = network.fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->format, AdFormat::RewardedVideo);
    EXPECT_EQ(shown->placementId, "1_4");
    EXPECT_EQ(shown->host, "GameAds");
    EXPECT_FALSE(shown->impressionLogged);
    // Showing uses up the loaded ad, so the placement is no longer ready while it is on screen.
    EXPECT_FALSE(network.isReady("1_4"));

    network.poll(21.9);
    EXPECT_TRUE(events.empty());
    network.poll(22.0);
    EXPECT_EQ(events, Events{"impression"});
    // Asks the network again, because shown was copied before the impression.
    EXPECT_TRUE(network.fullScreenAd()->impressionLogged);

    EXPECT_TRUE(network.close());
    EXPECT_FALSE(network.fullScreenAd().has_value());  // off screen at once
    EXPECT_EQ(events, Events{"impression"});             // the event waits for the poll
    network.poll(22.1);
    EXPECT_EQ(events, (Events{"impression", "closed"}));
    EXPECT_FALSE(network.close());
}

TEST_F(SimulatedAds, AVideoClosedBeforeItsImpressionNeverLogsOne) {
    auto ad = readyAd(AdFormat::RewardedVideo, "1_4", events);
    ad->show();
    // Closed one second in, before the two seconds an impression needs. The later poll passes that
    // mark and still reports just the closing.
    network.poll(network.now() + 1.0);
    network.close();
    network.poll(network.now() + 10.0);
    EXPECT_EQ(events, Events{"closed"});
}

TEST_F(SimulatedAds, AnInterstitialLogsItsImpressionAtTheNextPollEvenIfClosedAtOnce) {
    auto ad = readyAd(AdFormat::Interstitial, "1_3", events);
    ad->show();
    network.clickFullScreen();
    network.close();
    // An interstitial's impression does not wait two seconds as a video's does; it is due at once,
    // and the poll delivers the three events in the order they arose.
    network.poll(network.now() + 0.02);
    EXPECT_EQ(events, (Events{"impression", "clicked", "closed"}));
}

TEST_F(SimulatedAds, TheBannerShowsAtTheBottomLogsItsImpressionAndClicksButNeverCloses) {
    auto banner = readyAd(AdFormat::Banner, "1_2", events);
    banner->show();
    ASSERT_TRUE(network.bannerAd().has_value());
    EXPECT_FALSE(network.fullScreenAd().has_value());
    network.poll(network.now() + 0.02);
    EXPECT_EQ(events, Events{"impression"});
    EXPECT_FALSE(network.close());  // the close button is only on full-screen ads
    EXPECT_TRUE(network.clickBanner());
    network.poll(network.now() + 0.02);
    EXPECT_EQ(events, (Events{"impression", "clicked"}));
    // The whole call log, in order. The refused close() leaves no entry, and neither do the polls
    // or setHandlers.
    EXPECT_EQ(network.calls(), (Events{"create banner 1_2 height 50", "register banner 1_2 host GameAds",
                                       "load banner 1_2", "show banner 1_2 at bottom", "click banner 1_2"}));
}

TEST_F(SimulatedAds, ShowDoesNothingUnlessLoadedAndOnlyOneFullScreenAdAtATime) {
    network.setLoadLatency(AdFormat::Interstitial, 1.0);
    auto loading = network.createInterstitial("1_3");
    loading->setHandlers(recordInto(events));
    loading->load();
    loading->show();  // still loading
    network.poll(0.5);
    EXPECT_FALSE(network.fullScreenAd().has_value());

    Events videoEvents;
    // readyAd moves the clock ten seconds on, past the interstitial's one second, so both ads are
    // loaded after it. The video needs its own list because readyAd expects to find a single
    // loaded event there.
    auto video = readyAd(AdFormat::RewardedVideo, "1_4", videoEvents);
    video->show();
    EXPECT_EQ(events, Events{"loaded"});  // the interstitial loaded meanwhile
    loading->show();                     // the video is on screen
    EXPECT_EQ(network.fullScreenAd()->format, AdFormat::RewardedVideo);
    // A refused show does not use up the ad, which stays ready.
    EXPECT_TRUE(network.isReady("1_3"));
}

TEST_F(SimulatedAds, AScriptedFailedShowLeavesTheAdOffScreenWithNoEvents) {
    network.setShowFails(AdFormat::Interstitial, true);
    auto ad = readyAd(AdFormat::Interstitial, "1_3", events);
    ad->show();
    network.poll(network.now() + 60.0);
    EXPECT_FALSE(network.fullScreenAd().has_value());
    EXPECT_TRUE(events.empty());
}

TEST_F(SimulatedAds, DisposingDropsPendingEventsAndTakesTheAdOffScreen) {
    auto loading = network.createInterstitial("1_3");
    loading->setHandlers(recordInto(events));
    loading->load();
    loading->dispose();
    loading->load();  // does nothing once disposed
    network.poll(60.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(loading->isDisposed());

    auto video = readyAd(AdFormat::RewardedVideo, "1_4", events);
    video->show();
    ASSERT_TRUE(network.fullScreenAd().has_value());
    video.reset();  // destroying the owner disposes
    EXPECT_FALSE(network.fullScreenAd().has_value());
    network.poll(network.now() + 60.0);
    EXPECT_TRUE(events.empty());
    // The disposed interstitial still has its owner, loading, yet it no longer counts as live.
    EXPECT_EQ(network.liveAdCount(), 0u);
    EXPECT_EQ(network.calls().back(), "dispose rewarded video 1_4");
}

TEST_F(SimulatedAds, AClosedHandlerMayDisposeItsAdAndLoadTheNextOne) {
    // The game's wrappers do this: on closed, dispose, then create and load a new ad.
    std::unique_ptr<Ad> current;
    int loads = 0;
    std::function<void()> loadNext = [&] {
        current = network.createInterstitial("1_3");
        AdEventHandlers h = recordInto(events);
        // Replaces the recording handler with one that destroys its own ad and starts the next
        // load. The code after reset() still uses this closure's captures, so the network has to
        // keep the handler alive until it returns.
        h.closed = [&] {
            events.push_back("closed");
            current.reset();  // destroys the ad whose handler is running
            loadNext();
        };
        current->setHandlers(h);
        current->load();
        ++loads;
    };
    // With no latency the second load is due at once, yet it is started inside poll(2.0), so its
    // event comes at the following poll and not within the same one.
    network.setLoadLatency(AdFormat::Interstitial, 0.0);
    loadNext();
    network.poll(1.0);
    current->show();
    network.close();
    network.poll(2.0);
    EXPECT_EQ(events, (Events{"loaded", "impression", "closed"}));  // the new load waits
    network.poll(3.0);
    EXPECT_EQ(events, (Events{"loaded", "impression", "closed", "loaded"}));
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(network.liveAdCount(), 1u);
}

TEST_F(SimulatedAds, AThrowingHandlerStopsThePollAndTheRestComeNextTime) {
    auto ad = readyAd(AdFormat::Interstitial, "1_3", events);
    AdEventHandlers h = recordInto(events);
    h.impression = [] { throw std::runtime_error("handler failed"); };
    ad->setHandlers(h);
    ad->show();
    network.close();
    // The impression comes first and throws out of poll(), before closed is delivered. It is not
    // repeated: the next poll goes on with closed.
    EXPECT_THROW(network.poll(network.now() + 1.0), std::runtime_error);
    EXPECT_TRUE(events.empty());
    network.poll(network.now() + 0.1);
    EXPECT_EQ(events, Events{"closed"});
}

TEST(AdNetworkLifetime, AnAdThatOutlivesItsNetworkDoesNothing) {
    std::unique_ptr<Ad> ad;
    {
        // The inner scope destroys the network while the ad lives on. Getting through the calls
        // below without a crash is the whole test, so they have to notice that their network is
        // gone.
        SimulatedAdNetwork network;
        ad = network.createInterstitial("1_3");
    }
    ad->registerHost("GameAds");
    ad->load();
    ad->show();
    ad.reset();  // disposing after the network is gone must not touch it
    SUCCEED();
}

TEST(NoAds, EveryLoadFailsAtTheNextPollAndShowDoesNothing) {
    NoAdNetwork network;
    Events events;
    auto banner = network.createBanner("1_2");
    auto video = network.createRewardedVideo("1_4");
    banner->setHandlers(recordInto(events));
    video->setHandlers(recordInto(events));
    // Both ads fail into the one list. Even here the failure waits for the poll, as with the
    // simulated network, so no handler runs inside load().
    banner->load();
    video->load();
    EXPECT_TRUE(events.empty());
    network.poll(0.1);
    const std::string failed = std::string("failed: ") + NoAdNetwork::kError;
    EXPECT_EQ(events, (Events{failed, failed}));
    video->show();
    network.poll(100.0);
    EXPECT_EQ(events.size(), 2u);
}
