// The test ads over the game: what they take from the player's input, how they are closed
// and clicked, and what they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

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
    // The overlay placed on the camera with the banner's slide (if any) over, as frames
    // make it: once before the world's step, which moves the inset on, once after.
    void settle(engine::Camera& camera) {
        overlay.placeOn(camera);
        camera.advanceInset(AdOverlay::kSlideSeconds);
        overlay.placeOn(camera);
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
    engine::Camera camera;
    settle(camera);
    ASSERT_TRUE(overlay.pointOf("AdBanner"));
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

// What the overlay draws, as rectangles in reference pixels (quads only, in drawing order).
struct Drawn {
    Vec2 lo, hi;
    bool contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
};
std::vector<Drawn> quadsDrawn(const AdOverlay& overlay, const engine::Camera& camera) {
    engine::DrawList list;
    overlay.appendTo(list, camera);
    std::vector<Drawn> out;
    for (const engine::DrawItem& item : list.items) {
        const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
        if (q == nullptr) continue;
        const Vec2 c = camera.worldToScreen({q->center.x, q->center.y, 0});
        const Vec2 half{q->size.x * camera.pixelsPerUnit() / 2, q->size.y * camera.pixelsPerUnit() / 2};
        out.push_back({{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}});
    }
    return out;
}

// The window's part of the reference frame's plane, as the letterbox gives it: the design's
// own shape, a tall phone (540 x 1170), a small desktop window (600 x 800) and a landscape
// one (1060 x 600).
struct WindowShape {
    const char* name;
    Vec2 lo, hi;
};
constexpr WindowShape kShapes[] = {
    {"9:16", {0, 0}, {1080, 1920}},
    {"tall", {0, -105}, {1080, 2025}},
    {"600x800", {-180, 0}, {1260, 1920}},
    {"landscape", {-1156, 0}, {2236, 1920}},
};

TEST_F(Overlay, BannerLiesAlongTheWindowsBottomAndIsPressedWhereItIsDrawn) {
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine::Camera camera;
        camera.setVisibleArea(shape.lo, shape.hi);
        overlay.placeOn(camera);
        EXPECT_EQ(camera.bottomInset(), 0) << "no banner, no room taken";
        EXPECT_FALSE(overlay.pointOf("AdBanner"));

        auto banner = show(platform::AdFormat::Banner, "1_1");
        settle(camera);
        EXPECT_EQ(camera.bottomInset(), AdOverlay::kBannerHeight);
        const std::vector<Drawn> drawn = quadsDrawn(overlay, camera);
        ASSERT_FALSE(drawn.empty());
        const Drawn& strip = drawn.front();
        EXPECT_NEAR(strip.lo.y, shape.hi.y - AdOverlay::kBannerHeight, 1e-2) << "its top: the room it takes";
        EXPECT_GE(strip.hi.y, shape.hi.y) << "down to the window's edge";
        EXPECT_LE(strip.lo.x, shape.lo.x);
        EXPECT_GE(strip.hi.x, shape.hi.x);

        const auto at = overlay.pointOf("AdBanner");
        ASSERT_TRUE(at);
        EXPECT_TRUE(strip.contains(*at));
        events.clear();
        game.events.clear();
        tapAt(*at);
        tapAt({at->x, shape.hi.y - AdOverlay::kBannerHeight - 2});  // just above it: the game's
        tapAt({shape.lo.x + 1, shape.hi.y - 1});                    // its far corner: the banner's
        poll();
        EXPECT_EQ(std::count(events.begin(), events.end(), "clicked"), 2);
        EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "up 0"}));

        banner.reset();  // gone: its strip at once, its room after the game's slide down
        overlay.placeOn(camera);
        EXPECT_EQ(camera.bottomInsetTarget(), 0);
        EXPECT_TRUE(quadsDrawn(overlay, camera).empty());
        EXPECT_FALSE(overlay.pointOf("AdBanner"));
        settle(camera);
        EXPECT_EQ(camera.bottomInset(), 0);
    }
    // On the tall phone the frame's own bottom strip is the game's, the banner lies below it.
    engine::Camera tall;
    tall.setVisibleArea(kShapes[1].lo, kShapes[1].hi);
    overlay.placeOn(tall);
    auto banner = show(platform::AdFormat::Banner, "1_1");
    settle(tall);
    game.events.clear();
    tapAt({540, 1920 - AdOverlay::kBannerHeight / 2});
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(Overlay, FullScreenAdCoversEveryWindowShapeAndClosesFromItsTopRightCorner) {
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine::Camera camera;
        camera.setVisibleArea(shape.lo, shape.hi);
        overlay.placeOn(camera);
        auto ad = show(platform::AdFormat::Interstitial, "1_2");
        const std::vector<Drawn> drawn = quadsDrawn(overlay, camera);
        ASSERT_GE(drawn.size(), 3u);
        const Drawn& veil = drawn.front();
        EXPECT_TRUE(veil.contains(shape.lo) && veil.contains(shape.hi)) << "the whole window";
        const Drawn& close = drawn.back();
        EXPECT_NEAR(close.hi.x - close.lo.x, AdOverlay::kCloseSize, 1e-2);
        EXPECT_GE(close.lo.x, shape.lo.x);
        EXPECT_GE(close.lo.y, shape.lo.y);
        // As far from the window's top right corner as on the design's own shape.
        EXPECT_NEAR(shape.hi.x - (close.lo.x + close.hi.x) / 2, 1080 - AdOverlay::kCloseCentre.x, 1e-2);
        EXPECT_NEAR((close.lo.y + close.hi.y) / 2 - shape.lo.y, AdOverlay::kCloseCentre.y, 1e-2);
        const auto at = overlay.pointOf("AdClose");
        ASSERT_TRUE(at);
        EXPECT_TRUE(close.contains(*at));
        tapAt({shape.hi.x - (1080 - AdOverlay::kCloseCentre.x), shape.lo.y + AdOverlay::kCloseCentre.y});
        EXPECT_FALSE(network.fullScreenAd()) << "closed where its button is drawn";
        poll();
    }
}

}  // namespace
