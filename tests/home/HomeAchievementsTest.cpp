// The daily achievements: targets from progress's key table, progress from the day's counters,
// claiming once for the coins on the goal, and the claim flags' saved list.
#include <string>
#include <vector>

#include "home/QuestBadge.h"
#include "shared/CoinFlight.h"
#include "state/DayTallies.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

// Children of an achievement button.
constexpr std::size_t kInProgress = 0, kClaim = 1, kReward = 2, kProgress = 3, kClaimed = 7;

class HomeAchievements : public HomeScreen {
protected:
    // Today's reward collected, with the day's counters and claim flags as given.
    void today(int levels, int extraWords, int intelligence, const std::string& claimed) {
        // Everything is stored before start(), because the screen takes its state from the store
        // while it starts. The 500 coins are the base for the sums in the claim test.
        store().setString("DailyReward", hw.clock.now().toText());
        store().setInt("DailyReward_Day", 1);
        store().setString("TodaysReward", "true");
        store().setInt("Coins", 500);
        store().setInt("Level", levels);
        store().setInt("ExtraWord", extraWords);
        store().setInt("DailyInteligence", intelligence);
        store().setString("TodaysAchievement", claimed);
        start();
        // Opens the quests, so that tests can tap the claim buttons right away.
        hw.tap("DailyQuestBtn");
    }
    engine::ObjectRef goal(const std::string& name) {
        for (const engine::ObjectRef& b : home().dailyAchievementBtn)
            if (b->name() == name) return b;
        // Throwing fails the test with the missing name, instead of handing on an empty reference
        // that would fail somewhere less clear.
        throw std::runtime_error("no achievement " + name);
    }
};

TEST_F(HomeAchievements, DesignHoldsFiveGoalsOfTheThreeKinds) {
    today(0, 0, 0, "false#false#false#false#false");
    std::vector<std::string> names;
    for (const engine::ObjectRef& b : home().dailyAchievementBtn) names.push_back(b->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Level_3", "ExtraWord_3", "Inteligence_10", "Level_8",
                                               "ExtraWord_10"}));
    // Each target is also saved under the button's own name: "Level_3" must have stored 3, the
    // number after the underscore.
    for (const std::string& n : names) EXPECT_EQ(store().getInt(n), std::stoi(n.substr(n.find('_') + 1))) << n;
}

TEST_F(HomeAchievements, ProgressLabelsOverlaysAndClaimButtons) {
    struct Case {
        std::string goal;
        std::string label;
        bool inProgress, claimable, claimedMark;
    };
    // 2 levels, 5 extra words, 4 intelligence points today; the second goal already claimed.
    today(2, 5, 4, "false#true#false#false#false#");
    const std::vector<Case> cases = {
        {"Level_3", "2/3", true, false, false},
        {"ExtraWord_3", "3/3", false, false, true},  // reached and claimed
        {"Inteligence_10", "4/10", true, false, false},
        {"Level_8", "2/8", true, false, false},
        {"ExtraWord_10", "5/10", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        const engine::ObjectRef b = goal(c.goal);
        EXPECT_EQ(childText(b, kProgress), c.label);
        EXPECT_EQ(child(b, kInProgress).activeSelf(), c.inProgress);
        EXPECT_EQ(child(b, kClaim).activeSelf(), c.claimable);
        EXPECT_EQ(child(b, kClaimed).activeSelf(), c.claimedMark);
    }
    EXPECT_EQ(state::DayTallies::of(world()).levelsToday, 2);
    EXPECT_EQ(state::DayTallies::of(world()).extraWordsToday, 5);
    EXPECT_EQ(state::DayTallies::of(world()).intelligenceToday, 4);
    expectNoErrorLogged();
}

TEST_F(HomeAchievements, ReachedGoalShowsTargetOverTargetAndItsClaimButton) {
    // Nine levels reach both level goals, 3 and 8. Four extra words reach the goal of 3 but not
    // that of 10, and 12 points pass the goal of 10.
    today(9, 4, 12, "false#false#false#false#false");
    for (const char* name : {"Level_3", "ExtraWord_3", "Inteligence_10", "Level_8"}) {
        SCOPED_TRACE(name);
        const engine::ObjectRef b = goal(name);
        const std::string target = std::string(name).substr(std::string(name).find('_') + 1);
        EXPECT_EQ(childText(b, kProgress), target + "/" + target);
        EXPECT_FALSE(child(b, kInProgress).activeSelf());
        EXPECT_TRUE(child(b, kClaim).activeSelf());
        EXPECT_FALSE(child(b, kClaimed).activeSelf());
    }
    EXPECT_EQ(childText(goal("ExtraWord_10"), kProgress), "4/10");
}

// Each quest's kind and target key come from progress's key table by its place in the
// list: a button renamed in a design neither changes what it counts nor makes a saved key.
TEST_F(HomeAchievements, ARenamedButtonKeepsItsKindAndTargetKey) {
    today(1, 6, 8, "false#false#false#false#false");
    engine::GameObject& b = home().dailyAchievementBtn.at(1).get();  // "ExtraWord_3"
    for (const std::string name : {"Level_20", "Inteligence_20", "Brains", "ExtraWord_20"}) {
        b.setName(name);
        home().layOutAchievements();
        EXPECT_EQ(b.child(kProgress).getComponent<engine::TextLabel>()->text, "3/3") << name;
        EXPECT_FALSE(store().hasKey(name)) << name;
    }
    EXPECT_EQ(store().getInt("ExtraWord_3"), 3);
}

TEST_F(HomeAchievements, ClaimingPaysTheRewardOnceAndGrowsTheFlagList) {
    today(3, 5, 0, "false#false#false#false#false");
    const engine::ObjectRef extra = goal("ExtraWord_3");
    const int reward = std::stoi(childText(extra, kReward));
    hw.audio.events.clear();
    // Two claim buttons show; the second goal's is pressed through its own binding.
    child(extra, kClaim).getComponent<engine::Button>()->click();
    hw.step();
    EXPECT_EQ(store().getInt("Coins"), 500 + reward);
    EXPECT_EQ(store().getString("TodaysAchievement"), "false#true#false#false#false#");
    EXPECT_EQ(state::DayTallies::of(world()).claimedStatus,
              (std::vector<std::string>{"false", "true", "false", "false", "false"}));
    EXPECT_FALSE(child(extra, kClaim).activeSelf());
    EXPECT_TRUE(child(extra, kClaimed).activeSelf());
    EXPECT_EQ(store().unsaved(), 0);
    EXPECT_EQ(hw.audio.events, (std::vector<std::string>{"stop", "play achievement2"}));

    const engine::ObjectRef levels = goal("Level_3");
    const int second = std::stoi(childText(levels, kReward));
    hw.tap("ClaimBtn");  // the first goal's, the only claim button still shown
    EXPECT_EQ(store().getInt("Coins"), 500 + reward + second);
    EXPECT_EQ(store().getString("TodaysAchievement"), "true#true#false#false#false##");
    hw.stepSeconds(1.5f);
    EXPECT_EQ(text("coinsText"), std::to_string(500 + reward + second));
    EXPECT_EQ(hw.world().live<CoinFlight>()->landedCoins(), 6);
    expectNoErrorLogged();

    // The next start of the same day shows both claimed.
    restartAfter(60);
    hw.tap("DailyQuestBtn");
    for (const char* name : {"Level_3", "ExtraWord_3"}) {
        EXPECT_TRUE(child(goal(name), kClaimed).activeSelf()) << name;
        EXPECT_FALSE(child(goal(name), kClaim).activeSelf()) << name;
        EXPECT_FALSE(child(goal(name), kInProgress).activeSelf()) << name;
    }
}

// A missing flag list reads as the empty text: every goal unclaimed, and a claim pads the list.
TEST_F(HomeAchievements, MissingClaimFlagsReadAsUnclaimed) {
    // The keys are set by hand because today() would write a claim list, and this test needs it to
    // be absent.
    store().setString("DailyReward", hw.clock.now().toText());
    store().setString("TodaysReward", "true");
    store().setInt("Level", 3);
    start();
    EXPECT_EQ(text("coinsText"), "500");  // the start-up went through
    EXPECT_TRUE(child(goal("Level_3"), kClaim).activeSelf());
    hw.tap("DailyQuestBtn");
    hw.tap("ClaimBtn");
    // The empty text splits into one empty part. The first goal's flag replaces it, and writing it
    // back gives "true#", with nothing for the other four goals.
    EXPECT_EQ(store().getString("TodaysAchievement"), "true#");
    EXPECT_EQ(store().getInt("Coins"), 500 + std::stoi(childText(goal("Level_3"), kReward)));
    expectNoErrorLogged();
}

TEST_F(HomeAchievements, ANewDayMakesEveryGoalUnclaimedWithNoProgress) {
    // All goals start out reached and claimed, so each check below needs a real reset of both the
    // counters and the flags.
    today(9, 12, 20, "true#true#true#true#true#");
    restartAfter(24 * 3600);
    hw.tap("CloseBtn");  // the daily reward of the new day
    hw.tap("DailyQuestBtn");
    for (const engine::ObjectRef& b : home().dailyAchievementBtn) {
        SCOPED_TRACE(b->name());
        EXPECT_FALSE(child(b, kClaimed).activeSelf());
        EXPECT_FALSE(child(b, kClaim).activeSelf());
        EXPECT_TRUE(child(b, kInProgress).activeSelf());
        // Only the part up to the slash is compared, because the targets differ from button to
        // button.
        EXPECT_EQ(childText(b, kProgress).substr(0, 2), "0/");
    }
}

// The quests button's badge shows exactly while some reached goal's reward waits, and goes
// once the last waiting reward is claimed.
TEST_F(HomeAchievements, TheQuestBadgeShowsWhileARewardWaits) {
    // The last two rows hold the difficult cases: a reached goal that is claimed must not light
    // the badge, and a claimed one must not hide another that still waits.
    const struct {
        const char* day;
        int levels, extraWords, intelligence;
        const char* claimed;
        bool badge;
    } cases[] = {
        {"nothing reached", 0, 0, 0, "false#false#false#false#false", false},
        {"one goal reached", 3, 0, 0, "false#false#false#false#false", true},
        {"reached and claimed", 3, 0, 0, "true#false#false#false#false", false},
        {"two reached, one claimed", 3, 3, 0, "true#false#false#false#false", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Every round starts the screen again in the same world. today() overwrites all counters,
        // the flags and the coins, so nothing claimed in one round carries over to the next.
        today(c.levels, c.extraWords, c.intelligence, c.claimed);
        hw.step();
        engine::ObjectRef dot;
        // The badge is found through its component, anew in each round, as the restarted screen
        // has its own objects.
        world().forEachObject([&](engine::GameObject& o) {
            if (const auto* q = o.getComponent<QuestBadge>()) dot = q->badge;
        });
        ASSERT_EQ(dot.get().name(), "QuestBadgeDot");
        EXPECT_EQ(dot.get().activeSelf(), c.badge);
        // In the rows without a badge no claim button is active, so nothing is clicked and the
        // last check only confirms that the badge stays hidden.
        for (const engine::ObjectRef& b : home().dailyAchievementBtn)
            if (child(b, kClaim).activeSelf()) child(b, kClaim).getComponent<engine::Button>()->click();
        hw.step();
        EXPECT_FALSE(dot.get().activeSelf()) << "every reward claimed";
    }
}

}  // namespace
