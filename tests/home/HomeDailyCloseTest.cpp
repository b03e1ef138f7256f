// The daily reward panel closes by itself once Collect's coins are in: the payment, the saved
// flag and the greyed button come at the press as before; the panel stays up while a coin
// flies, then fades out. A ✕, the back key, a second tap or a screen left during the flight
// never closes it twice or leaves anything behind.
#include <ostream>
#include <string>
#include <vector>

#include "shared/CoinFlight.h"
#include "home/HomeParts.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/DoubleClick.h"

namespace {

using home_test::HomeScreen;

constexpr float kBeat = 0.3f;  // from the last landed coin to the close

class HomeDailyClose : public HomeScreen {
protected:
    // A first start: the panel is up with day 1's reward.
    void SetUp() override {
        start();
        ASSERT_TRUE(shown(home().dailyRewardPanel));
        amount = std::stoi(childText(day(1), 2));
    }

    CoinFlight& flight() { return hw.world().live<CoinFlight>().get("CoinFlight.Instance"); }
    bool panelUp() { return home().dailyRewardPanel->activeSelf(); }
    bool collectTakesPresses() { return object("CollectBtn").getComponent<engine::Button>()->interactable; }
    // The panel's afterimages drawn in this frame.
    std::size_t fading() { return hw.drawList().overlays.size(); }
    // Everything a collect pays and saves, once.
    void expectCollectedOnce() {
        EXPECT_EQ(store().getInt("Coins"), 500 + amount);
        EXPECT_EQ(store().getString("TodaysReward"), "true");
        EXPECT_EQ(store().unsaved(), 0);
        EXPECT_FALSE(collectTakesPresses());
    }
    int amount = 0;
};

TEST_F(HomeDailyClose, ThePanelClosesABeatAfterTheLastCoinLands) {
    hw.tap("CollectBtn");
    // At the press, as before: paid, saved, the button greyed; the panel still up.
    expectCollectedOnce();
    EXPECT_TRUE(panelUp());
    EXPECT_EQ(text("coinsText"), "500");

    double lastLanding = -1;
    double closed = -1;
    const double asked = world().time();
    while (closed < 0 && world().time() - asked < 3.0) {
        hw.step();
        if (flight().landedCoins() < 3) {
            ASSERT_TRUE(panelUp()) << "closed while a coin flies";
        } else if (lastLanding < 0) {
            lastLanding = world().time();
        }
        if (!panelUp()) closed = world().time();
    }
    ASSERT_GT(lastLanding, 0) << "the coins never landed";
    ASSERT_GT(closed, 0) << "the panel never closed";
    EXPECT_NEAR(closed - lastLanding, kBeat, 2.5 * testing_support::HeadlessWorld::kFrame);
    EXPECT_LE(closed - asked, flight().maxAnimDuration + kBeat + 0.05);
    EXPECT_EQ(text("coinsText"), std::to_string(500 + amount)) << "the counter showed the coins first";

    // Its normal fade-out: a picture of the panel for a moment, nothing that takes a tap.
    EXPECT_EQ(fading(), 1u);
    {
        // Drawn in the panel's own place: under the coin counter, which the design puts above
        // the panel, and over the home screen below it.
        const engine::DrawList list = hw.drawList();
        const std::size_t at = list.overlays.at(0).before;
        const auto firstOf = [&](const std::string& name) {
            for (std::size_t i = 0; i < list.items.size(); ++i)
                if (list.items[i].object == name) return i;
            ADD_FAILURE() << "nothing of " << name << " drawn";
            return std::size_t{0};
        };
        EXPECT_LE(at, firstOf("coinsText"));
        EXPECT_LE(at, firstOf("CoinIcon"));
        EXPECT_GT(at, firstOf("PlayBtn"));
    }
    EXPECT_FALSE(shown("Dim"));
    EXPECT_FALSE(shown("CloseBtn"));
    EXPECT_TRUE(shown(home().freeCoinsPanel)) << "the free-coins offer is back, as after a ✕";
    // A tap where the dim was, while the picture still fades, reaches the home screen.
    hw.tap("PlayBtn");
    EXPECT_TRUE(shown(home().categoryPanel));
    hw.stepSeconds(0.5f);
    EXPECT_EQ(fading(), 0u);

    // Nothing more is paid or saved, and the button stays greyed until the screen loads again.
    hw.stepSeconds(2.0f);
    expectCollectedOnce();
    EXPECT_EQ(flight().landedCoins(), 3);
    EXPECT_FALSE(panelUp());
    expectNoErrorLogged();
}

enum class During { Close, Back, BackTwice, CollectAgain, CloseHeldPastTheClose };

struct FlightCase {
    const char* name;
    During act;        // at once after Collect
    bool exitDialog;   // open at the end
    int fades;         // panels that fade out: the daily one once, the exit dialog if closed
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class HomeDailyCloseDuringFlight : public HomeDailyClose, public ::testing::WithParamInterface<FlightCase> {
protected:
    void act(During what) {
        switch (what) {
            case During::Close: hw.tap("CloseBtn"); break;
            case During::Back: hw.back(); break;
            case During::BackTwice: hw.back(); hw.back(); break;
            case During::CollectAgain: hw.tap("CollectBtn"); break;
            case During::CloseHeldPastTheClose:
                hw.press("CloseBtn");
                for (int i = 0; i < 90; ++i) frame();  // past the longest flight and the beat
                hw.release();
                break;
        }
    }
    // One frame, counting the afterimages: one at a time, and each run of frames with one.
    void frame() {
        hw.step();
        const std::size_t now = fading();
        EXPECT_LE(now, 1u);
        if (now > 0 && !wasFading) ++fadeRuns;
        wasFading = now > 0;
    }
    int fadeRuns = 0;
    bool wasFading = false;
};

// The closing panel fades out once, whoever closes it first; the player's own actions during
// the flight do what they always did.
TEST_P(HomeDailyCloseDuringFlight, ClosesOnceAndPaysOnce) {
    const FlightCase& c = GetParam();
    hw.tap("CollectBtn");
    hw.audio.events.clear();
    act(c.act);

    // Until the flight and the close are long over: the daily panel fades out once.
    for (int i = 0; i < 150; ++i) frame();
    EXPECT_EQ(fadeRuns, c.fades);
    EXPECT_FALSE(panelUp());
    EXPECT_TRUE(shown(home().freeCoinsPanel));
    EXPECT_EQ(shown(home().exitDialog), c.exitDialog);
    expectCollectedOnce();
    EXPECT_EQ(flight().landedCoins(), 3);
    for (const std::string& e : hw.audio.events) EXPECT_EQ(e.find("achievement"), std::string::npos) << e;
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Home, HomeDailyCloseDuringFlight,
    ::testing::Values(FlightCase{"Close", During::Close, false, 1},
                      FlightCase{"BackKey", During::Back, true, 1},
                      FlightCase{"BackKeyTwice", During::BackTwice, false, 2},
                      FlightCase{"CollectAgain", During::CollectAgain, false, 1},
                      FlightCase{"CloseHeldUntilAfterTheClose", During::CloseHeldPastTheClose, false, 1}),
    [](const ::testing::TestParamInfo<FlightCase>& param) { return std::string(param.param.name); });

// Two clicks on Collect where one is meant (queued in one frame, two fingers): paid once, the
// panel closes once.
class HomeDailyCloseDoubleClick : public HomeDailyClose,
                                  public ::testing::WithParamInterface<testing_support::Clicks> {};

TEST_P(HomeDailyCloseDoubleClick, PaysOnceAndClosesOnce) {
    const engine::Vec2 at = hw.screenPointOf("CollectBtn");
    testing_support::clickTwice(hw, at, at, GetParam());
    expectCollectedOnce();
    int closes = 0;
    bool up = panelUp();
    for (int frame = 0; frame < 150; ++frame) {
        hw.step();
        if (up && !panelUp()) ++closes;
        up = panelUp();
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(flight().landedCoins(), 3);
    expectCollectedOnce();
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(Home, HomeDailyCloseDoubleClick,
                         ::testing::Values(testing_support::Clicks::SameFrame,
                                           testing_support::Clicks::TwoFingersTogether,
                                           testing_support::Clicks::SecondFingerLater),
                         [](const ::testing::TestParamInfo<testing_support::Clicks>& c) {
                             return std::string(testing_support::nameOf(c.param));
                         });

// The home screen goes (to the level selection, or starts again) while the coins fly: the
// flight and the close go with it, and the new screen is as it would be.
class HomeDailyCloseLeaving : public HomeDailyClose, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeDailyCloseLeaving, DuringTheFlightLeavesNothingBehind) {
    const std::string next = GetParam();
    hw.tap("CollectBtn");
    hw.stepSeconds(0.2f);
    world().loadScreen(next);
    hw.stepSeconds(2.0f);
    EXPECT_EQ(world().currentScreen(), next);
    EXPECT_EQ(store().getInt("Coins"), 500 + amount);
    EXPECT_EQ(store().getString("TodaysReward"), "true");
    if (next == "HomeScreen") {
        // Today's reward is in: the panel does not open, the button is ready for tomorrow.
        EXPECT_FALSE(panelUp());
        EXPECT_TRUE(shown(home().freeCoinsPanel));
        EXPECT_TRUE(collectTakesPresses());
    }
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(Home, HomeDailyCloseLeaving, ::testing::Values("levels", "HomeScreen"));

// Past the last day button the week starts again: a store left on day 8 pays day 1, its
// coins fly, and the panel closes after them, as on any day (it once paid nothing and said
// "Come back every day for more coins!").
class HomeDailyCloseNextWeek : public HomeDailyClose {
protected:
    void SetUp() override {}  // a later day, set up by the test
};

TEST_F(HomeDailyCloseNextWeek, ThePanelClosesAfterTheDaysCoins) {
    seenEarlierToday(8, false);
    store().setInt("Coins", 500);
    start();
    ASSERT_TRUE(panelUp());
    amount = std::stoi(home::labelOf(home().dailyRewardButtons.at(0), 2, "day button").text);
    hw.tap("CollectBtn");
    expectCollectedOnce();
    hw.stepSeconds(flight().maxAnimDuration + kBeat + 0.5f);
    EXPECT_EQ(flight().landedCoins(), 3) << "the day's coins flew";
    EXPECT_FALSE(panelUp());
    expectNoErrorLogged();
}

}  // namespace
