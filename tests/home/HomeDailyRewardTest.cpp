// The daily reward: reward days counted from the first start, the day buttons, and
// collecting today's coins once.
#include <string>
#include <vector>

#include "shared/CoinFlight.h"
#include "state/DayTallies.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

constexpr long long kHour = 3600;
// In seconds, 86400, the unit the test clock is advanced by.
constexpr long long kDay = 24 * kHour;

// Children of a day button.
constexpr std::size_t kAmount = 2, kToday = 3, kPast = 4;

class HomeDailyReward : public HomeScreen {
protected:
    // The first day: started, today's reward collected, some of the day's progress made.
    void firstDayPlayed() {
        // The start comes before the progress below is written, because a start that begins a new
        // reward day sets these values back.
        start();
        hw.tap("CollectBtn");
        // Long enough for the coins to land, so no flight is still running when a test restarts
        // the screen.
        hw.stepSeconds(1.5f);
        store().setInt("Level", 2);
        store().setInt("ExtraWord", 3);
        store().setInt("DailyInteligence", 4);
        store().setString("TodaysAchievement", "true#false#false#false#false#");
    }

    // Day buttons: which one is today, which are past.
    void expectDays(int today) {
        for (int d = 1; d <= static_cast<int>(home().dailyRewardButtons.size()); ++d) {
            SCOPED_TRACE("day " + std::to_string(d));
            const engine::ObjectRef b = day(d);
            EXPECT_EQ(child(b, kToday).activeSelf(), d == today);
            EXPECT_EQ(child(b, kPast).activeSelf(), d < today);
            const engine::Image& face = *b->getComponent<engine::Image>();
            if (d == today) {
                EXPECT_EQ(face.picture, home().todaySprite);
            }
            EXPECT_FLOAT_EQ(face.color.a, d < today ? 0.5f : 1.0f);
        }
    }
};

TEST_F(HomeDailyReward, FirstDayCollectsTheAmountOnDayOne) {
    start();
    ASSERT_TRUE(shown(home().dailyRewardPanel));
    ASSERT_EQ(home().dailyRewardButtons.size(), 7u);
    expectDays(1);
    const int amount = std::stoi(childText(day(1), kAmount));
    hw.audio.events.clear();

    hw.tap("CollectBtn");
    EXPECT_EQ(store().getInt("Coins"), 500 + amount);
    EXPECT_EQ(home().shownCoins, 500 + amount);
    EXPECT_EQ(store().getString("TodaysReward"), "true");
    EXPECT_EQ(store().unsaved(), 0);
    EXPECT_FALSE(object("CollectBtn").getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(child(day(1), kToday).activeSelf());
    EXPECT_TRUE(child(day(1), kPast).activeSelf());
    EXPECT_FLOAT_EQ(day(1)->getComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_EQ(hw.audio.events, (std::vector<std::string>{"stop", "play achievement2"}));
    // The counter is the coin flight's: it shows the new balance once the coins land.
    EXPECT_EQ(text("coinsText"), "500");
    hw.stepSeconds(1.5f);
    EXPECT_EQ(text("coinsText"), std::to_string(500 + amount));
    EXPECT_EQ(hw.world().live<CoinFlight>()->landedCoins(), 3);
    expectNoErrorLogged();
}

TEST_F(HomeDailyReward, CollectingTwicePaysOnce) {
    start();
    const int amount = std::stoi(childText(day(1), kAmount));
    hw.tap("CollectBtn");
    hw.tap("CollectBtn");  // the button no longer takes presses
    EXPECT_EQ(store().getInt("Coins"), 500 + amount);
    // Nor does the panel come back at the next start of the same day.
    restartAfter(kHour);
    EXPECT_FALSE(shown(home().dailyRewardPanel));
    EXPECT_EQ(store().getInt("Coins"), 500 + amount);
}

TEST_F(HomeDailyReward, ANewDayBeginsTwentyFourHoursAfterTheLastOne) {
    struct Case {
        const char* what;
        long long later;  // seconds after the first start
        bool newDay;
    };
    const std::vector<Case> cases = {
        {"23 h 59 min later", kDay - 60, false},
        {"24 h later", kDay, true},
        {"five days away", 5 * kDay, true},
        // The first day's start now lies ahead: it is taken as now, so the next day comes
        // 24 hours after this start, not two days later.
        {"the clock set back two days", -2 * kDay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessWorld w;
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        w.tap("CollectBtn");
        w.stepSeconds(1.5f);
        w.store.setInt("Level", 2);
        w.store.setInt("ExtraWord", 3);
        w.store.setInt("DailyInteligence", 4);
        w.store.setInt("LifeTimeExtraWord", 9);
        w.store.setString("TodaysAchievement", "true#false#false#false#false#");
        const std::string firstDay = w.store.getString("DailyReward");
        const std::int32_t coins = w.store.getInt("Coins");

        w.clock.advanceSeconds(c.later);
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        HomeController& logic = w.world().live<HomeController>().get();
        EXPECT_EQ(logic.dailyRewardPanel->activeSelf(), c.newDay);
        EXPECT_EQ(w.store.getInt("DailyReward_Day"), c.newDay ? 2 : 1);
        EXPECT_EQ(w.store.getString("TodaysReward"), c.newDay ? "false" : "true");
        EXPECT_EQ(w.store.getString("DailyReward"), c.newDay || c.later < 0 ? w.clock.now().toText() : firstDay);
        EXPECT_EQ(w.logContains("lies in the future"), c.later < 0);
        EXPECT_EQ(w.store.getString("TodaysAchievement"),
                  c.newDay ? "false#false#false#false#false" : "true#false#false#false#false#");
        EXPECT_EQ(w.store.getInt("Level"), c.newDay ? 0 : 2);
        EXPECT_EQ(w.store.getInt("ExtraWord"), c.newDay ? 0 : 3);
        EXPECT_EQ(w.store.getInt("DailyInteligence"), c.newDay ? 0 : 4);
        EXPECT_EQ(state::DayTallies::of(w.world()).levelsToday, c.newDay ? 0 : 2);
        EXPECT_EQ(state::DayTallies::of(w.world()).claimedStatus.at(0), c.newDay ? "false" : "true");
        // What carries over.
        EXPECT_EQ(w.store.getInt("LifeTimeExtraWord"), 9);
        EXPECT_EQ(w.store.getInt("Coins"), coins);
        EXPECT_EQ(w.store.unsaved(), 0);
    }
}

TEST_F(HomeDailyReward, SecondDayShowsDayOnePastAndDayTwoToday) {
    firstDayPlayed();
    restartAfter(kDay);
    EXPECT_TRUE(shown(home().dailyRewardPanel));
    EXPECT_FALSE(shown(home().freeCoinsPanel));
    expectDays(2);
    const std::int32_t coins = store().getInt("Coins");
    hw.tap("CollectBtn");
    EXPECT_EQ(store().getInt("Coins"), coins + std::stoi(childText(day(2), kAmount)));
    // The day after begins 24 hours after this start, not at midnight.
    restartAfter(kDay - 1);
    EXPECT_EQ(store().getInt("DailyReward_Day"), 2);
    restartAfter(1);
    EXPECT_EQ(store().getInt("DailyReward_Day"), 3);
    expectDays(3);
}

// After the last day button the week starts again at day 1: the stored day wraps, the
// buttons show the new week and the day pays its own amount. A day stored past the week (an
// older game counted on) reads as that day of a later week.
TEST_F(HomeDailyReward, AfterTheLastDayTheWeekStartsAgain) {
    const struct {
        const char* what;
        int storedBefore;  // yesterday's day, collected
        int today;
    } cases[] = {
        {"day 6, then day 7", 6, 7},
        {"day 7, then day 1 of the next week", 7, 1},
        {"an older game's day 8, then day 2", 8, 2},
        {"an older game's day 15, then day 2", 15, 2},
        {"a damaged day 0, then day 2", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessWorld w;
        testing_support::seenEarlierToday(w, c.storedBefore, true);
        w.store.setInt("Coins", 500);
        w.clock.advanceSeconds(kDay);
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        HomeController& logic = w.world().live<HomeController>().get();
        ASSERT_TRUE(logic.dailyRewardPanel->activeSelf());
        EXPECT_EQ(w.store.getInt("DailyReward_Day"), c.today);
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(logic.dailyRewardButtons.at(static_cast<std::size_t>(d - 1))->child(kToday).activeSelf(), d == c.today) << d;
        const int amount = std::stoi(logic.dailyRewardButtons.at(static_cast<std::size_t>(c.today - 1))
                                         ->child(kAmount).getComponent<engine::TextLabel>()->text);
        ASSERT_GT(amount, 0);
        w.tap("CollectBtn");
        EXPECT_EQ(w.store.getInt("Coins"), 500 + amount);
        EXPECT_EQ(w.store.getString("TodaysReward"), "true");
    }
}

// A stored day also reads within the week before a new day begins (a store an older game
// left on day 8, its reward not yet collected).
TEST_F(HomeDailyReward, ADayPastTheWeekReadsWithinIt) {
    seenEarlierToday(8, false);
    store().setInt("Coins", 500);
    start();
    ASSERT_TRUE(shown(home().dailyRewardPanel));
    expectDays(1);
    hw.tap("CollectBtn");
    EXPECT_EQ(store().getInt("Coins"), 500 + std::stoi(childText(day(1), kAmount)));
    EXPECT_EQ(store().unsaved(), 0);
    expectNoErrorLogged();
}

// The game never writes such a text; one that cannot be read back starts a new reward day
// instead of stopping the start-up at every launch.
TEST_F(HomeDailyReward, AnUnreadableDayStartStartsANewDay) {
    for (const char* stored : {"", "yesterday", "2026-02-30T10:00:00", "2026-01-01 12:00:00"}) {
        SCOPED_TRACE(stored);
        testing_support::HeadlessWorld w;
        w.store.setString("DailyReward", stored);
        w.store.setInt("DailyReward_Day", 4);
        w.store.setString("TodaysReward", "true");
        w.store.setString("TodaysAchievement", "true#true#false#false#false#");
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        EXPECT_EQ(w.store.getString("DailyReward"), w.clock.now().toText());
        EXPECT_EQ(w.store.getInt("DailyReward_Day"), 5);
        EXPECT_EQ(w.store.getString("TodaysAchievement"), "false#false#false#false#false");
        EXPECT_TRUE(w.world().live<HomeController>()->dailyRewardPanel->activeSelf());
        EXPECT_TRUE(w.logContains("is not a date and time: a new reward day begins"));
        // The rest of the start-up ran.
        EXPECT_EQ(w.world().live<HomeController>()->coinsText->text, std::to_string(w.store.getInt("Coins")));
        EXPECT_TRUE(w.world().live<HomeController>()->categoryBtns.at(0)->child(4).activeSelf());
    }
}

}  // namespace
