// Coins for a watched video on the home screen and the puzzle screen: which content the
// watch button leads to, the payment of a video closed after its impression (once, saved,
// shown at once and flown), nothing for one closed before, the dialog's close, a second
// video, and a screen that is gone when the video closes.
#include <optional>
#include <string>

#include "play/PuzzleController.h"
#include "tests/ads/WatchAdFixture.h"

using namespace watch_ad_test;

namespace {

class WatchAd : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WatchAd, TheWatchButtonShowsWhatTheNetworkAndTheAdServiceAllow) {
    const struct {
        const char* name;
        bool reachable;
        PlatformId platform;
        bool fills;
        double loadLatency;
        const char* after;  // what the dialog shows after the watch button
    } cases[] = {
        {"no network", false, PlatformId::Android, true, 0.5, "no network"},
        {"no network, no ads either", false, PlatformId::Desktop, true, 0.5, "no network"},
        {"video still loading", true, PlatformId::Android, true, 5.0, "no video"},
        {"video failed to load", true, PlatformId::Android, false, 0.5, "no video"},
        {"desktop: no ads", true, PlatformId::Desktop, true, 0.5, "no video"},
        {"video ready", true, PlatformId::Android, true, 0.5, "hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(GetParam(), c.platform);
        g.hw.app.reachable = c.reachable;
        g.hw.ads.setFill(AdFormat::RewardedVideo, c.fills);
        g.hw.ads.setLoadLatency(AdFormat::RewardedVideo, c.loadLatency);
        g.open();
        const std::int32_t coins = g.coins();

        EXPECT_EQ(g.dialog(), "hidden");
        g.addCoins();
        EXPECT_EQ(g.dialog(), "offer");
        g.watch();
        EXPECT_EQ(g.dialog(), c.after);
        const bool shows = std::string(c.after) == "hidden";
        EXPECT_EQ(g.videoOnScreen(), shows);
        // Without a network the ad service is not even asked; with one but no video it is
        // asked whether one is ready, and the network asked to show only when one is.
        EXPECT_EQ(g.videoShows(), shows ? 1 : 0);
        EXPECT_EQ(g.clicks(), 2);
        EXPECT_EQ(g.coins(), coins);
        g.expectNoErrorLogged();
    }
}

TEST_P(WatchAd, AVideoPaysFiftyOnlyWhenClosedAfterItsImpression) {
    const struct {
        const char* name;
        std::optional<std::int32_t> stored;  // "Coins" before the screen opens
        float closeAfter;                    // seconds; the impression comes at 2 s
        bool paid;
    } cases[] = {
        {"closed before the impression", 120, 1.0f, false},
        {"closed after the impression", 120, 2.5f, true},
        {"watched to the end and beyond", 120, 40.0f, true},
        {"no coins saved yet", std::nullopt, 3.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(GetParam());
        if (c.stored) g.hw.store.setInt("Coins", *c.stored);
        g.open();
        // The home screen's start saves 500 when there is no balance yet.
        const std::int32_t before = g.coins();
        ASSERT_EQ(before, c.stored ? *c.stored : GetParam().which == Which::Home ? 500 : 0);
        const std::int32_t after = c.paid ? before + 50 : before;

        g.addCoins();
        g.watch();
        ASSERT_TRUE(g.videoOnScreen());
        g.closeVideoAfter(c.closeAfter);

        EXPECT_EQ(g.coins(), after);
        EXPECT_EQ(g.hw.store.unsaved(), 0);
        // The counter shows the new count at once, before any coin lands.
        EXPECT_EQ(g.counter(), std::to_string(after));
        if (GetParam().which == Which::Home) {
            EXPECT_EQ(g.hw.world().live<HomeController>()->shownCoins, after);
        }
        EXPECT_EQ(g.coinsFlying(), c.paid ? 3 : 0);
        EXPECT_EQ(g.dialog(), "hidden");

        // The coins land one after another, each showing the saved count again.
        g.hw.stepSeconds(1.5f);
        EXPECT_EQ(g.coinsFlying(), 0);
        EXPECT_EQ(g.coinsLanded(), c.paid ? 3 : 0);
        EXPECT_EQ(g.counter(), std::to_string(after));
        // Paid once: nothing more comes later.
        g.hw.stepSeconds(30.0f, 0.5f);
        EXPECT_EQ(g.coins(), after);
        EXPECT_EQ(g.coinsLanded(), c.paid ? 3 : 0);
        EXPECT_EQ(g.dialog(), "hidden");
        g.expectNoErrorLogged();
    }
}

TEST_P(WatchAd, ASecondVideoPaysAgainOnceItHasLoaded) {
    Game g(GetParam());
    g.hw.store.setInt("Coins", 10);
    g.open();
    g.addCoins();
    g.watch();
    g.closeVideoAfter(3.0f);
    EXPECT_EQ(g.coins(), 60);

    // The next video is still loading right after the close.
    g.addCoins();
    g.watch();
    EXPECT_EQ(g.dialog(), "no video");
    EXPECT_FALSE(g.videoOnScreen());

    g.hw.tap("OkBtn");
    g.hw.stepSeconds(1.0f);
    g.addCoins();
    g.watch();
    ASSERT_TRUE(g.videoOnScreen());
    g.closeVideoAfter(3.0f);
    EXPECT_EQ(g.coins(), 110);
    EXPECT_EQ(g.counter(), "110");
    g.hw.stepSeconds(1.5f);
    EXPECT_EQ(g.coinsLanded(), 6);
    EXPECT_EQ(g.counter(), "110");
    g.expectNoErrorLogged();
}

TEST_P(WatchAd, TheDialogClosesFromEachOfItsContents) {
    const struct {
        const char* name;
        bool reachable;
        PlatformId platform;
        const char* content;
        const char* button;
    } cases[] = {
        {"offer, close button", true, PlatformId::Android, "offer", "CloseBtn"},
        {"no network, close button", false, PlatformId::Android, "no network", "CloseBtn"},
        {"no network, OK", false, PlatformId::Android, "no network", "OkBtn"},
        {"no video, close button", true, PlatformId::Desktop, "no video", "CloseBtn"},
        {"no video, OK", true, PlatformId::Desktop, "no video", "OkBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(GetParam(), c.platform);
        g.hw.app.reachable = c.reachable;
        g.open();
        g.addCoins();
        if (std::string(c.content) != "offer") g.watch();
        ASSERT_EQ(g.dialog(), c.content);
        g.hw.audio.events.clear();
        g.hw.tap(c.button);
        EXPECT_EQ(g.dialog(), "hidden");
        EXPECT_EQ(g.clicks(), 1);
        EXPECT_FALSE(g.videoOnScreen());
        // Opened again, it starts on the offer.
        g.addCoins();
        EXPECT_EQ(g.dialog(), "offer");
        g.expectNoErrorLogged();
    }
}

TEST_P(WatchAd, AVideoThatClosesAfterItsScreenIsGoneStillPays) {
    const struct {
        const char* name;
        float closeAfter;
        bool paid;
    } cases[] = {{"paid", 3.0f, true}, {"not paid", 1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(GetParam());
        g.hw.store.setInt("Coins", 200);
        g.open();
        g.addCoins();
        g.watch();
        ASSERT_TRUE(g.videoOnScreen());
        // Something else moves the game on while the video plays.
        g.hw.world().loadScreen("levels");
        g.hw.step();
        ASSERT_EQ(g.hw.world().currentScreen(), "levels");
        g.closeVideoAfter(c.closeAfter);
        EXPECT_EQ(g.coins(), c.paid ? 250 : 200);
        EXPECT_EQ(g.hw.store.unsaved(), 0);
        g.expectNoErrorLogged();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WatchAd, ::testing::Values(kHome, kPuzzle),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                             return std::string(screen.param.screen);
                         });

// ---- the home screen

TEST(WatchAdHome, TheDialogOpensOverThePanelsAndLeavesThemOpenWhenItCloses) {
    for (const char* panel : {"category_Panel", "dailyChallenge_Panel"}) {
        SCOPED_TRACE(panel);
        Game g(kHome, PlatformId::Desktop);
        g.open();
        g.hw.tap(std::string(panel) == "category_Panel" ? "PlayBtn" : "DailyQuestBtn");
        ASSERT_TRUE(g.shown(panel));
        g.addCoins();  // the coin counter stays above the panels
        EXPECT_EQ(g.dialog(), "offer");
        g.watch();
        EXPECT_EQ(g.dialog(), "no video");
        g.hw.tap("OkBtn");
        EXPECT_EQ(g.dialog(), "hidden");
        EXPECT_TRUE(g.shown(panel));
        g.expectNoErrorLogged();
    }
}

TEST(WatchAdHome, TheFreeCoinsOfferOpensTheDialogAndComesBackAfterTheDailyReward) {
    Game g(kHome);
    // A first start: the daily reward panel is up and the free-coins offer makes way.
    g.hw.load("HomeScreen");
    g.hw.stepSeconds(1.0f);
    ASSERT_TRUE(g.shown("dailyReward_Panel"));
    EXPECT_FALSE(g.shown("freeCoinsPanel"));
    g.hw.tap("CollectBtn");
    g.hw.tap("CloseBtn");
    EXPECT_FALSE(g.shown("dailyReward_Panel"));
    ASSERT_TRUE(g.shown("freeCoinsPanel"));
    g.hw.tap("freeCoinsPanel");
    EXPECT_EQ(g.dialog(), "offer");
    const std::int32_t coins = g.coins();
    g.watch();
    g.closeVideoAfter(3.0f);
    EXPECT_EQ(g.coins(), coins + 50);
    g.expectNoErrorLogged();
}

TEST(WatchAdHome, TheAdServiceOfTheHomeScreenServesEveryScreen) {
    Game g(kHome);
    g.open();
    const engine::Ref<GameAds> service = GameAds::of(g.hw.world());
    ASSERT_TRUE(service->isRewardAdLoaded());
    const auto services = [&g] {
        int n = 0;
        g.hw.world().forEachObject([&n](engine::GameObject& o) {
            n += o.name() == "AdService" && !o.destroying();
        });
        return n;
    };
    // Home, a category's level, back to the level selection, home again.
    g.hw.tap("PlayBtn");
    g.hw.tap("1");
    g.hw.step();
    ASSERT_EQ(g.hw.world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(services(), 1);
    g.hw.back();
    g.hw.step();
    ASSERT_EQ(g.hw.world().currentScreen(), "levels");
    EXPECT_EQ(services(), 1);
    g.hw.back();
    g.hw.step();
    ASSERT_EQ(g.hw.world().currentScreen(), "HomeScreen");
    EXPECT_EQ(services(), 1);
    EXPECT_TRUE(GameAds::of(g.hw.world()) == service);
    EXPECT_TRUE(service->isRewardAdLoaded());
    // One video was made in the whole run, and it is still the one to show.
    int created = 0;
    for (const std::string& call : g.hw.ads.calls()) created += call.rfind("create rewarded video", 0) == 0;
    EXPECT_EQ(created, 1);
    g.addCoins();
    g.watch();
    EXPECT_TRUE(g.videoOnScreen());
    g.expectNoErrorLogged();
}

// ---- the puzzle screen

TEST(WatchAdPuzzle, TheWatchButtonOfTheNotEnoughCoinsPanelClosesItWhateverFollows) {
    const struct {
        const char* name;
        bool reachable;
        PlatformId platform;
        const char* after;
    } cases[] = {
        {"no network", false, PlatformId::Android, "no network"},
        {"no video", true, PlatformId::Desktop, "no video"},
        {"video ready", true, PlatformId::Android, "hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kPuzzle, c.platform);
        g.hw.app.reachable = c.reachable;
        g.hw.store.setInt("Coins", 0);
        g.open();
        g.hw.tap("HintBtn");  // a letter hint costs 30
        ASSERT_TRUE(g.shown("EnoughCoinPanel"));
        g.hw.tap("GetCoinsBtn");
        EXPECT_FALSE(g.shown("EnoughCoinPanel"));
        EXPECT_EQ(g.dialog(), c.after);
        EXPECT_EQ(g.videoOnScreen(), std::string(c.after) == "hidden");
        if (g.videoOnScreen()) {
            g.closeVideoAfter(3.0f);
            EXPECT_EQ(g.coins(), 50);
            EXPECT_EQ(g.counter(), "50");
            // Now the hint is paid for.
            g.hw.tap("HintBtn");
            EXPECT_EQ(g.coins(), 20);
            EXPECT_FALSE(g.shown("EnoughCoinPanel"));
        }
        g.expectNoErrorLogged();
    }
}

}  // namespace
