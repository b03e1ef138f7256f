// The level's end: the level-complete panel, the bookkeeping of a counted level, the
// progress bar and its bonus, the interstitial count, and the panel's ways on.
#include <array>
#include <cstdint>
#include <limits>

#include "platform/AppServices.h"
#include "shared/StorePage.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/play/LevelEndFixture.h"

namespace levelend_test {
namespace {

using Strings = std::vector<std::string>;

// The saved counters a completion may change.
struct Counters {
    int Level, ExtraWord, LifeTimeExtraWord, Progress, experience, DailyInteligence, Coins;
    friend bool operator==(const Counters&, const Counters&) = default;
    friend void PrintTo(const Counters& c, std::ostream* os) {
        *os << "{Level " << c.Level << ", ExtraWord " << c.ExtraWord << ", LifeTimeExtraWord "
            << c.LifeTimeExtraWord << ", Progress " << c.Progress << ", experience " << c.experience
            << ", DailyInteligence " << c.DailyInteligence << ", Coins " << c.Coins << "}";
    }
};

class LevelEnd : public LevelScreen {
protected:
    // What the home screen leaves: saved counters and their working copies.
    void saveCounters(const Counters& c) {
        hw.store.setInt("Level", c.Level);
        hw.store.setInt("ExtraWord", c.ExtraWord);
        hw.store.setInt("LifeTimeExtraWord", c.LifeTimeExtraWord);
        hw.store.setInt("Progress", c.Progress);
        hw.store.setInt("experience", c.experience);
        hw.store.setInt("DailyInteligence", c.DailyInteligence);
        hw.store.setInt("Coins", c.Coins);
        state::DayTallies::of(world()).levelsToday = c.Level;
        state::DayTallies::of(world()).progress = c.Progress;
    }
    Counters savedCounters() {
        return {stored("Level"), stored("ExtraWord"), stored("LifeTimeExtraWord"),
                stored("Progress"), stored("experience"), stored("DailyInteligence"), coins()};
    }
    // The level's extra word, then its answers; the panel is up afterwards.
    void finishWithOneExtra() {
        spell(state::LoadedLevel::of(world()).extraWords.front());
        hw.stepSeconds(0.6f);
        finishBySwiping();
        ASSERT_TRUE(panelShown());
    }
    // The screen has been loaded again: a new controller has started.
    void expectNewScreen(const engine::Ref<PuzzleController>& old) {
        EXPECT_FALSE(old.alive());
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(game().isGameCompleted);
        EXPECT_EQ(input(), puzzle_test::InputState::On);
    }
};

// ---- what a completion counts

struct CountCase {
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* ledger;
    const char* ledgerAfter;  // a counted level moves the ledger past it
    int cat, level;
    int homeCategory;  // state::DayTallies::of(world()).categoryNumber, as the home screen left it
    int progress;      // saved before
    bool counted;
    const char* panelText;
    float fill;
    bool bonus;
};

class Counting : public LevelEnd, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counting, ThePanelAndTheSavedCounters) {
    const CountCase& c = GetParam();
    const Counters before{3, 4, 10, c.progress, 6, 6, 1000};
    saveCounters(before);
    ledger(c.ledger);
    open(c.cat, c.level, before.Coins);
    state::DayTallies::of(world()).categoryNumber = c.homeCategory;
    finishWithOneExtra();

    Counters expected = before;
    if (c.counted) {
        expected = {4, 5, 11, c.progress + 20, 8, 8, 1000};
        if (expected.Progress == 100) expected = {4, 5, 11, 0, 8, 8, 1050};
    }
    EXPECT_EQ(savedCounters(), expected);
    EXPECT_EQ(state::DayTallies::of(world()).levelsToday, expected.Level);
    EXPECT_EQ(state::DayTallies::of(world()).progress, expected.Progress);
    EXPECT_EQ(progressText(), c.panelText);
    EXPECT_FLOAT_EQ(progressFill(), c.fill);
    EXPECT_EQ(bonusShown(), c.bonus);
    EXPECT_EQ(game().isProgressCompleted, c.bonus);
    EXPECT_EQ(ledger(), c.ledgerAfter);
    EXPECT_EQ(hw.store.unsaved(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Counting,
    ::testing::Values(
        CountCase{"NewestLevel", "1-3,2-1", "1-4,2-1", 1, kDog, 1, 0, true, "20%", 0.2f, false},
        CountCase{"NewestLevelFillsTheBar", "1-3,2-1", "1-4,2-1", 1, kDog, 1, 80, true, "100%", 1.0f, true},
        CountCase{"NewestLevelAt60", "1-3,2-1", "1-4,2-1", 1, kDog, 1, 60, true, "80%", 0.8f, false},
        CountCase{"OlderLevelReplayed", "1-3,2-2", "1-3,2-2", 2, kSun, 2, 40, false, "40%", 0.4f, false},
        CountCase{"OlderLevelAt80", "1-3,2-2", "1-3,2-2", 2, kSun, 2, 80, false, "80%", 0.8f, false},
        // A category without a ledger entry is unlocked up to level 1.
        CountCase{"CategoryWithoutEntry", "1-3", "1-3,2-2", 2, kSun, 2, 0, true, "20%", 0.2f, false},
        // The ledger asked is that of the category the level was loaded from, not the one
        // the home screen chose last.
        CountCase{"PlayedCategoryCountsNewest", "1-3,2-1", "1-3,2-2", 2, kSun, 1, 0, true, "20%", 0.2f, false},
        CountCase{"PlayedCategoryCountsOlder", "1-1,2-2", "1-1,2-2", 2, kSun, 1, 0, false, "0%", 0.0f, false}));

// Between the last answer and the level's panel (its 0.3 s delay, and the answer's growth
// before it) the back key and the back arrow agree: neither leaves, and the level counts
// when the panel comes. Found by swiping, or by a word hint that pays for the last answer.
TEST_F(LevelEnd, BackKeyAndBackArrowAgreeBeforeThePanel) {
    for (const bool byHint : {false, true})
    for (const bool key : {true, false})
    for (const float after : {0.05f, 0.3f, 0.45f}) {
        SCOPED_TRACE(std::string(byHint ? "word hint" : "swipe") + (key ? ", back key " : ", back arrow ") +
                     std::to_string(after) + " s after the last answer");
        ledger("1-3,2-1");
        hw.store.setInt("Progress", 0);
        open(1, kDog, 1000);
        const std::vector<std::string> answers = world().session<PuzzleSession>().answersLeft;
        for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
            spell(answers.at(i));
            hw.stepSeconds(0.6f);
        }
        const int coinsBefore = coins();
        if (byHint) {
            hw.tap("WordHintBtn");
        } else {
            spell(answers.back());
        }
        hw.stepSeconds(after);
        ASSERT_FALSE(panelShown());
        if (key) {
            hw.back();
        } else {
            hw.tap(game().backBtn->name());
        }
        hw.stepSeconds(1.0f);
        EXPECT_EQ(world().currentScreen(), "MainGamePlay");
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(ledger(), "1-4,2-1") << "the level counted";
        EXPECT_EQ(coins(), coinsBefore - (byHint ? 60 : 0));
    }
}

// A counter at the 32-bit maximum stops there, as the balance does: the level still ends,
// counts and advances, and every other counter grows as ever.
TEST_F(LevelEnd, CountersStopAtTheirMaximum) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* key;
        Counters before, after;
    } cases[] = {
        {"Level", {kMax, 4, 10, 0, 6, 6, 1000}, {kMax, 5, 11, 20, 8, 8, 1000}},
        {"ExtraWord", {3, kMax, 10, 0, 6, 6, 1000}, {4, kMax, 11, 20, 8, 8, 1000}},
        {"LifeTimeExtraWord", {3, 4, kMax, 0, 6, 6, 1000}, {4, 5, kMax, 20, 8, 8, 1000}},
        {"experience", {3, 4, 10, 0, kMax, 6, 1000}, {4, 5, 11, 20, kMax, 8, 1000}},
        {"DailyInteligence", {3, 4, 10, 0, 6, kMax, 1000}, {4, 5, 11, 20, 8, kMax, 1000}},
        // A bar past full pays its bonus and starts again.
        {"Progress", {3, 4, 10, kMax, 6, 6, 1000}, {4, 5, 11, 0, 8, 8, 1050}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        saveCounters(c.before);
        ledger("1-3,2-1");
        open(1, kDog, c.before.Coins);
        finishWithOneExtra();
        EXPECT_EQ(savedCounters(), c.after);
        EXPECT_EQ(ledger(), "1-4,2-1") << "the level counted";
        EXPECT_FALSE(hw.logContains("32-bit range"));
    }
}

TEST_F(LevelEnd, AFreshStoreStartsExperienceAtTwo) {
    open(1, kCatAct, 500);
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    // No ledger yet: its default puts every category at level 1, so level 1 counts and
    // moves category 1 on.
    EXPECT_EQ(ledger(), "1-2,2-1,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1");
    EXPECT_EQ(savedCounters(), (Counters{1, 0, 0, 20, 2, 2, 500}));
    EXPECT_EQ(progressText(), "20%");
}

TEST_F(LevelEnd, ThePanelComesHalfASecondAfterTheLastAnswerAndInputStaysOff) {
    open(1, kDog);
    spell("DOG");
    hw.stepSeconds(0.45f);
    EXPECT_TRUE(game().isGameCompleted);
    EXPECT_FALSE(panelShown());
    hw.stepSeconds(0.1f);
    EXPECT_TRUE(panelShown());
    hw.stepSeconds(1.0f);
    EXPECT_EQ(input(), puzzle_test::InputState::Off);
    EXPECT_EQ(swiped(), "DOG") << "the last word stays in the display";
    const engine::Ref<PuzzleController> controller = PuzzleController::of(world());
    hw.back();
    hw.step();
    EXPECT_TRUE(controller.alive()) << "the back key does nothing while the panel is up";
    EXPECT_TRUE(panelShown());
}

// The panel's stars come one after another: each starts unseen and small, pops past its size
// and rests exactly as designed; a star not yet begun is not drawn at all.
TEST_F(LevelEnd, TheStarsPopInOneAfterAnotherAndRestAsDesigned) {
    open(1, kDog);
    spell("DOG");
    hw.stepSeconds(0.45f);
    ASSERT_FALSE(panelShown());
    const auto look = [&](const char* name) { return world().find(name)->look(); };
    const std::array<const char*, 3> stars{"StarLeft", "StarMiddle", "StarRight"};
    std::array<int, 3> firstSeen{-1, -1, -1};
    std::array<float, 3> biggest{0, 0, 0};
    // The panel is drawn once the solved grid has celebrated, its stars then.
    for (int frame = 0; frame < 150; ++frame) {
        hw.step();
        if (!panelShown()) continue;
        for (std::size_t k = 0; k < stars.size(); ++k) {
            const engine::Look l = look(stars.at(k));
            if (l.alpha > 0 && firstSeen.at(k) < 0) firstSeen.at(k) = frame;
            biggest.at(k) = std::max(biggest.at(k), l.scale);
        }
    }
    for (std::size_t k = 0; k < stars.size(); ++k) {
        SCOPED_TRACE(stars.at(k));
        EXPECT_GE(firstSeen.at(k), 0) << "the star shows";
        if (k > 0) {
            EXPECT_GT(firstSeen.at(k), firstSeen.at(k - 1)) << "after the one before it";
        }
        EXPECT_GT(biggest.at(k), 1.0f) << "it pops past its size";
        EXPECT_EQ(look(stars.at(k)), engine::Look{}) << "and rests as designed";
    }
}

// ---- the interstitial every third completion

TEST_F(LevelEnd, EveryThirdCompletionAsksForAnInterstitial) {
    // Category 2's last level is played again on "next"; every completion counts towards
    // the interstitial, the first one alone towards the counters.
    ledger("2-2");
    open(2, kRun);
    std::vector<int> adCounts;
    std::vector<int> requests;
    for (int completion = 1; completion <= 7; ++completion) {
        finishBySwiping();
        ASSERT_TRUE(panelShown()) << "completion " << completion;
        adCounts.push_back(state::DayTallies::of(world()).levelsSinceAd);
        requests.push_back(adRequests());
        hw.tap("NextLevelBtn");
        hw.stepSeconds(1.2f);
    }
    EXPECT_EQ(adCounts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(requests, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
}

TEST_F(LevelEnd, ReplayedLevelsCountTowardsTheInterstitialToo) {
    ledger("1-3,2-2");
    state::DayTallies::of(world()).levelsSinceAd = 2;
    open(2, kSun);  // older than the ledger's level 2: not counted
    finishBySwiping();
    EXPECT_EQ(stored("Level"), 0);
    EXPECT_EQ(state::DayTallies::of(world()).levelsSinceAd, 0);
    EXPECT_EQ(adRequests(), 1);
}

TEST_F(LevelEnd, OnAndroidTheThirdCompletionShowsAnInterstitial) {
    hw.app.platformId = platform::PlatformId::Android;
    ledger("2-2");
    state::DayTallies::of(world()).levelsSinceAd = 1;
    open(2, kRun);
    hw.stepSeconds(1.0f);  // the ads load
    finishBySwiping();
    EXPECT_FALSE(hw.ads.fullScreenAd().has_value()) << "the second completion shows none";
    hw.tap("NextLevelBtn");
    hw.step();
    finishBySwiping();
    ASSERT_TRUE(hw.ads.fullScreenAd().has_value());
    EXPECT_EQ(hw.ads.fullScreenAd()->format, platform::AdFormat::Interstitial);
    EXPECT_TRUE(panelShown()) << "the panel waits behind the ad";
    EXPECT_EQ(state::DayTallies::of(world()).levelsSinceAd, 0);
}

// ---- on to the next level

struct NextCase {
    friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* ledgerBefore;
    int cat, level;
    const char* ledgerAfter;
    int levelAfter;
    Strings answersAfter;
};

class NextLevel : public LevelEnd, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, AdvancesTheLedgerAndLoadsTheNextLevel) {
    const NextCase& c = GetParam();
    ledger(c.ledgerBefore);
    open(c.cat, c.level);
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    const engine::Ref<PuzzleController> old = PuzzleController::of(world());
    hw.audio.events.clear();

    hw.tap("NextLevelBtn");
    EXPECT_EQ(sounds(), Strings{"click_v1"});
    EXPECT_EQ(ledger(), c.ledgerAfter);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, c.levelAfter);
    hw.step();
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    expectNewScreen(old);
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, c.answersAfter);
    const char* const category[] = {"", "Word Baby", "Word Dude"};
    EXPECT_EQ(game().levelTxt.get().text, std::string(category[c.cat]) + "\u00A0\u00B7\u00A0" + std::to_string(c.levelAfter));
    EXPECT_TRUE(game().doneWordsArray.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevel,
    ::testing::Values(
        NextCase{"NewestLevel", "1-1,2-1", 1, kCatAct, "1-2,2-1", kStop, {"STOP", "POT", "TOP"}},
        // Moving on from a replayed older level unlocks nothing the player has not reached.
        NextCase{"OlderLevel", "1-3,2-1", 1, kCatAct, "1-3,2-1", kStop, {"STOP", "POT", "TOP"}},
        NextCase{"CategoryWithoutEntry", "1-3", 2, kSun, "1-3,2-2", kRun, {"RUN"}},
        // The category's last level is played again; its count moved the ledger one past it.
        NextCase{"LastLevelOfTheCategory", "1-3,2-2", 2, kRun, "1-3,2-3", kRun, {"RUN"}}));

TEST_F(LevelEnd, TheLevelSelectionShowsTheAdvancedLedger) {
    ledger("1-2");
    state::CategoryLevels::of(world()).unlockedLevel = 2;
    open(1, kStop);
    finishBySwiping();
    hw.tap("NextLevelBtn");
    EXPECT_EQ(state::CategoryLevels::of(world()).unlockedLevel, 3);
}

// The category's last level counts once, like every other: "next" plays it again, and the
// ledger's entry one past it marks it counted.
TEST_F(LevelEnd, TheLastLevelOfACategoryCountsOnce) {
    ledger("2-2");
    open(2, kRun);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        finishBySwiping();
        EXPECT_EQ(stored("Level"), 1);
        EXPECT_EQ(stored("experience"), 2);
        EXPECT_EQ(ledger(), "2-3");
        hw.tap("NextLevelBtn");
        hw.step();
        EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, kRun);
    }
}

TEST_F(LevelEnd, AFullBarFliesTheBonusBeforeTheNextLevel) {
    saveCounters({0, 0, 0, 80, 0, 0, 1000});
    ledger("1-3");
    open(1, kDog, 1000);
    finishBySwiping();
    ASSERT_TRUE(bonusShown());
    EXPECT_EQ(coins(), 1050);
    const engine::Ref<PuzzleController> old = PuzzleController::of(world());

    EXPECT_EQ(display().coinText.get().text, "1000") << "the counter waits for the coins";

    hw.tap("NextLevelBtn");
    EXPECT_FALSE(panelShown()) << "the panel goes as the coins fly";
    EXPECT_EQ(coinsFlying(), 3);
    hw.stepSeconds(0.9f);
    EXPECT_TRUE(old.alive()) << "the screen waits for the flight";
    EXPECT_EQ(display().coinText.get().text, "1050") << "the coins have landed";
    hw.stepSeconds(0.2f);
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    expectNewScreen(old);
    // The last level of category 1 is played again.
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, kDog);
    EXPECT_EQ(coins(), 1050) << "paid once, when the bar filled";
    EXPECT_EQ(display().coinText.get().text, "1050");
}

// ---- back to the level selection

struct BackCase {
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* ledgerBefore;
    int cat, level;
    int progress;  // saved before
    const char* ledgerAfter;
    int levelAfter;
    int unlockedAfter;  // as the level selection will show it
    float secondsToLeave;  // the coin flight first when the bar filled
};

class BackToLevels : public LevelEnd, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackToLevels, AdvancesTheLedgerAndShowsTheLevelSelection) {
    const BackCase& c = GetParam();
    saveCounters({0, 0, 0, c.progress, 0, 0, 1000});
    ledger(c.ledgerBefore);
    open(c.cat, c.level);
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    const engine::Ref<PuzzleController> old = PuzzleController::of(world());
    hw.audio.events.clear();

    hw.tap("LevelsBtn");
    EXPECT_EQ(sounds(), Strings{"click_v1"});
    EXPECT_EQ(ledger(), c.ledgerAfter);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, c.levelAfter) << "the next level is loaded, as for next";
    EXPECT_EQ(coinsFlying(), c.secondsToLeave > 0 ? 3 : 0);
    if (c.secondsToLeave > 0) {
        EXPECT_FALSE(panelShown());
        hw.stepSeconds(c.secondsToLeave - 0.1f);
        EXPECT_TRUE(old.alive());
    }
    hw.stepSeconds(0.2f);
    EXPECT_EQ(world().currentScreen(), "levels");
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(state::CategoryLevels::of(world()).unlockedLevel, c.unlockedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackToLevels,
    ::testing::Values(BackCase{"NewestLevel", "1-1", 1, kCatAct, 0, "1-2", kStop, 2, 0},
                      BackCase{"OlderLevel", "1-3", 1, kCatAct, 0, "1-3", kStop, 3, 0},
                      BackCase{"FullBar", "1-1", 1, kCatAct, 80, "1-2", kStop, 2, 1.0f}));

// ---- replay and the store page

TEST_F(LevelEnd, ReplayLoadsTheSameLevelAfresh) {
    ledger("1-3");
    open(1, kDog);
    finishWithOneExtra();
    ASSERT_TRUE(state::LoadedLevel::of(world()).extraWords.empty());
    const engine::Ref<PuzzleController> old = PuzzleController::of(world());

    hw.tap("ReplayBtn");
    hw.step();
    expectNewScreen(old);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, kDog);
    EXPECT_EQ(ledger(), "1-4") << "counted at its panel, once";
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, Strings{"DOG"});
    // The extra word found before is an extra word again.
    EXPECT_EQ(state::LoadedLevel::of(world()).extraWords, Strings{"GOD"});
    EXPECT_EQ(display().extraWordCount.get().text, "0");
}

TEST_F(LevelEnd, RateOpensTheStorePage) {
    open(1, kDog);
    finishBySwiping();
    hw.audio.events.clear();
    hw.tap("RateBtn");
    EXPECT_EQ(hw.app.openedUrls, Strings{store_page::kStoreListingUrl});
    EXPECT_EQ(sounds(), Strings{"click_v1"});
    EXPECT_TRUE(panelShown());
}

}  // namespace
}  // namespace levelend_test
