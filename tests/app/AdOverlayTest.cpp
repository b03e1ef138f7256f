// The test ads over the game: what they take from the player's input, how they are closed
// and clicked, and what they draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "engine/Camera.h"
#include "engine/ui/DrawList.h"
#include "platform/Ad.h"
#include "platform/SimulatedAdNetwork.h"

namespace {

using app::AdOverlay;
using engine::Vec2;

class Passed final : public sdl::PointerSink {
public:
    void pointerDown(int f, Vec2) override { events.push_back("down " + std::to_string(f)); }
    void pointerMove(int f, Vec2) override { events.push_back("move " + std::to_string(f)); }
    void pointerUp(int f) override { events.push_back("up " + std::to_string(f)); }
    void backKey() override { events.push_back("back"); }
    std::vector<std::string> events;
};

class Overlay : public ::testing::Test {
protected:
    // Loads an ad, waits for it and shows it.
    std::unique_ptr<platform::Ad> show(platform::AdFormat format, const std::string& id) {
        auto ad = format == platform::AdFormat::Banner         ? network.createBanner(id)
                  : format == platform::AdFormat::Interstitial ? network.createInterstitial(id)
                                                               : network.createRewardedVideo(id);
        platform::AdEventHandlers h;
        h.closed = [this] { events.push_back("closed"); };
        h.clicked = [this] { events.push_back("clicked"); };
        h.impression = [this] { events.push_back("impression"); };
        ad->setHandlers(h);
        ad->load();
        now += 1;
        network.poll(now);
        ad->show();
        network.poll(now);
        return ad;
    }
    void poll(double later = 0) {
        now += later;
        network.poll(now);
    }
    void tapAt(Vec2 p) {
        overlay.pointerDown(0, p);
        overlay.pointerUp(0);
    }

    platform::SimulatedAdNetwork network;
    Passed game;
    AdOverlay overlay{network, game};
    std::vector<std::string> events;
    double now = 0;
};

TEST_F(Overlay, WithoutAdsEverythingGoesToTheGame) {
    overlay.pointerDown(0, {100, 100});
    overlay.pointerMove(0, {120, 100});
    overlay.pointerUp(0);
    overlay.backKey();
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "move 0", "up 0", "back"}));
    engine::DrawList list;
    overlay.appendTo(list, engine::Camera{});
    EXPECT_TRUE(list.items.empty());
}

TEST_F(Overlay, FullScreenAdTakesEveryPressAndClosesWithItsButton) {
    auto ad = show(platform::AdFormat::Interstitial, "1_2");
    ASSERT_TRUE(network.fullScreenAd());
    tapAt({540, 1500});  // on the ad itself: a click
    overlay.backKey();   // no way out but the button
    overlay.pointerDown(0, AdOverlay::kCloseCentre);
    overlay.pointerMove(0, {540, 960});  // slid off the button: not a close
    overlay.pointerUp(0);
    poll();
    EXPECT_TRUE(network.fullScreenAd());
    EXPECT_TRUE(game.events.empty());
    // The button takes a finger-sized tap (48 dp), even near its corner.
    tapAt(AdOverlay::kCloseCentre + engine::Vec2{-70, 70});
    EXPECT_FALSE(network.fullScreenAd());
    poll();
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "clicked", "closed"}));
    // The game has its input back.
    tapAt({540, 1500});
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(Overlay, RewardedVideoClosedBeforeItsImpressionEarnsNothing) {
    auto ad = show(platform::AdFormat::RewardedVideo, "1_3");
    ASSERT_TRUE(overlay.pointOf("AdClose"));
    poll(1.0);  // 1 s in: the impression comes at 2 s
    tapAt(*overlay.pointOf("AdClose"));
    poll(5.0);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(overlay.pointOf("AdClose"));
}

TEST_F(Overlay, ReleaseOfAPressTheGameTookStillReachesIt) {
    overlay.pointerDown(0, {540, 960});
    auto ad = show(platform::AdFormat::Interstitial, "1_2");  // comes up mid-press
    overlay.pointerMove(0, {600, 960});
    overlay.pointerUp(0);
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(Overlay, BannerTakesPressesOnItselfOnly) {
    auto banner = show(platform::AdFormat::Banner, "1_1");
    ASSERT_TRUE(network.bannerAd());
    tapAt(*overlay.pointOf("AdBanner"));
    tapAt({540, 960});
    poll();
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_NE(std::find(events.begin(), events.end(), "clicked"), events.end());
}

TEST_F(Overlay, DrawsAboveTheGame) {
    auto banner = show(platform::AdFormat::Banner, "1_1");
    auto ad = show(platform::AdFormat::RewardedVideo, "1_3");
    engine::DrawList list;
    list.items.push_back(engine::DrawItem{});  // the game's own item
    overlay.appendTo(list, engine::Camera{});
    ASSERT_GT(list.items.size(), 5u);
    bool placement = false;
    for (std::size_t i = 1; i < list.items.size(); ++i) {
        EXPECT_GT(list.items[i].layer, 1000) << "drawn after every sorting layer";
        if (const auto* t = std::get_if<engine::DrawText>(&list.items[i].shape))
            placement = placement || t->text.find("1_3") != std::string::npos;
    }
    EXPECT_TRUE(placement) << "the test ad names its placement";
}

}  // namespace
