// The categories of the home screen: lock state and progress labels from the saved flags and
// the unlock ledger, unlocking with coins, and opening a category in the puzzle screen.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "home/CategoryOpener.h"
#include "levels/LevelOpener.h"
#include "levels/LevelSelection.h"
#include "play/PuzzleController.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/home/HomeFixture.h"

namespace {

using home_test::HomeScreen;

// Children of a category button.
constexpr std::size_t kCost = 0, kLock = 1, kUnlockText = 2, kName = 3, kProgress = 4;

// 21 category flags, each followed by "#", with the given categories set.
std::string flagsWith(const std::set<int>& unlocked) {
    std::string text;
    for (int cat = 1; cat <= 21; ++cat) text += unlocked.count(cat) ? "true#" : "false#";
    return text;
}

std::string ledgerWith(const std::map<int, int>& levels) {
    std::string text;
    for (int cat = 1; cat <= 10; ++cat) {
        if (cat > 1) text += ",";
        const auto it = levels.find(cat);
        text += std::to_string(cat) + "-" + std::to_string(it == levels.end() ? 1 : it->second);
    }
    return text;
}

class HomeCategories : public HomeScreen {
protected:
    // A player who has been here before today and has collected today's reward.
    void returningPlayer(int coins, const std::string& unlocked, const std::string& ledger = {}) {
        seenEarlierToday();
        store().setInt("Coins", coins);
        store().setString("UnlockedCategory", unlocked);
        if (!ledger.empty()) store().setString("AllCatogery", ledger);
        start();
    }
    void openCategories() { hw.tap("PlayBtn"); }
    std::int32_t total(int cat) { return LevelFile::getTotalLevels(world(), cat); }
    std::int32_t cost(int cat) { return LevelFile::of(world()).getCategoryCost(cat); }
};

TEST_F(HomeCategories, LockStateAndProgressLabelsFollowTheFlagsAndTheLedger) {
    struct Case {
        const char* what;
        std::set<int> unlocked;
        std::map<int, int> ledger;  // levels that differ from 1; empty: the default is created
    };
    const std::vector<Case> cases = {
        {"fresh install", {1}, {}},
        {"two open, one further on", {1, 2}, {{1, 4}}},
        {"a category past the ledger's ten", {1, 11}, {{1, 3}}},
        // Its last level counted: the label shows the last level, never one past it.
        {"a ledger past the category's last level", {1, 3}, {{1, 46}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessWorld w;
        w.store.setString("DailyReward", w.clock.now().toText());
        w.store.setString("TodaysReward", "true");
        w.store.setString("UnlockedCategory", flagsWith(c.unlocked));
        if (!c.ledger.empty()) w.store.setString("AllCatogery", ledgerWith(c.ledger));
        const std::vector<std::int32_t> choice{state::DayTallies::of(w.world()).categoryNumber, state::CategoryChoice::of(w.world()).categoryNumber,
                                               state::LevelChoice::of(w.world()).levelNumber, state::CategoryLevels::of(w.world()).totalNo};
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        HomeController& logic = w.world().live<HomeController>().get();
        ASSERT_EQ(logic.categoryBtns.size(), 21u);
        for (int cat = 1; cat <= 21; ++cat) {
            const engine::ObjectRef& b = logic.categoryBtns.at(static_cast<std::size_t>(cat - 1));
            const bool open = c.unlocked.count(cat) != 0;
            EXPECT_EQ(b->name(), std::to_string(cat));
            EXPECT_EQ(child(b, kLock).activeSelf(), !open) << cat;
            EXPECT_EQ(child(b, kUnlockText).activeSelf(), !open) << cat;
            EXPECT_EQ(child(b, kProgress).activeSelf(), open) << cat;
            const std::string price = std::to_string(LevelFile::of(w.world()).getCategoryCost(cat));
            EXPECT_EQ(childText(b, kCost), price) << cat;
            EXPECT_EQ(childText(b, kUnlockText), price + " Coins to unlock.") << cat;
            EXPECT_EQ(childText(b, kName), HomeController::categoryNames().at(static_cast<std::size_t>(cat - 1)));
            if (open) {
                const auto it = c.ledger.find(cat);
                const int level = std::min(it == c.ledger.end() ? 1 : it->second, LevelFile::getTotalLevels(w.world(), cat));
                EXPECT_EQ(childText(b, kProgress),
                          std::to_string(level) + "/" + std::to_string(LevelFile::getTotalLevels(w.world(), cat)))
                    << cat;
            }
        }
        // The layout leaves the choice of category and level to the player's tap.
        EXPECT_EQ(state::DayTallies::of(w.world()).categoryNumber, choice.at(0));
        EXPECT_EQ(state::CategoryChoice::of(w.world()).categoryNumber, choice.at(1));
        EXPECT_EQ(state::LevelChoice::of(w.world()).levelNumber, choice.at(2));
        EXPECT_EQ(state::CategoryLevels::of(w.world()).totalNo, choice.at(3));
    }
}

// "46/44": the case above and the opening test below rely on level 46 lying past the
// shipped first category's last level.
TEST_F(HomeCategories, FirstCategoryEndsBeforeLevelFortySix) {
    returningPlayer(500, flagsWith({1}));
    EXPECT_GT(total(1), 1);
    EXPECT_LT(total(1), 46);
}

// A balance equal to the price is enough.
TEST_F(HomeCategories, UnlockingNeedsAsManyCoinsAsThePrice) {
    struct Case {
        int coinsOverPrice;
        bool offered;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{300, true}}) {
        SCOPED_TRACE(c.coinsOverPrice);
        testing_support::HeadlessWorld w;
        w.store.setString("DailyReward", w.clock.now().toText());
        w.store.setString("TodaysReward", "true");
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        const std::int32_t price = LevelFile::of(w.world()).getCategoryCost(2);
        w.store.setInt("Coins", price + c.coinsOverPrice);
        w.tap("PlayBtn");
        w.tap("2");
        HomeController& logic = w.world().live<HomeController>().get();
        EXPECT_EQ(logic.confirmationPanel->activeSelf(), c.offered);
        EXPECT_EQ(logic.notEnoughCoinsPanel->activeSelf(), !c.offered);
        EXPECT_EQ(logic.unlockValue, price);
        EXPECT_EQ(logic.clickedCategoryIndex, 1);
        if (c.offered) {
            EXPECT_EQ(logic.confirmationPanel->child(3).getComponent<engine::TextLabel>()->text,
                      std::to_string(price) + " coins to unlock this category");
        }
        EXPECT_EQ(w.store.getInt("Coins"), price + c.coinsOverPrice);  // nothing paid yet
        EXPECT_EQ(w.world().currentScreen(), "HomeScreen");
    }
}

TEST_F(HomeCategories, UnlockPaysThePriceAndOpensTheCategory) {
    returningPlayer(500, flagsWith({1}));
    const std::int32_t price = cost(2);
    openCategories();
    hw.tap("2");
    ASSERT_TRUE(shown(home().confirmationPanel));
    const int savesBefore = store().saves();
    hw.tap("UnlockBtn");

    EXPECT_EQ(store().getInt("Coins"), 500 - price);
    EXPECT_EQ(home().shownCoins, 500 - price);
    EXPECT_EQ(text("coinsText"), std::to_string(500 - price));
    // One flag per category, each followed by "#": the list keeps its length.
    EXPECT_EQ(store().getString("UnlockedCategory"), flagsWith({1, 2}));
    EXPECT_GT(store().saves(), savesBefore);
    EXPECT_EQ(store().unsaved(), 0);
    EXPECT_FALSE(shown(home().confirmationPanel));
    EXPECT_FALSE(child(category(2), kLock).activeSelf());
    EXPECT_FALSE(child(category(2), kUnlockText).activeSelf());
    EXPECT_TRUE(child(category(2), kProgress).activeSelf());
    EXPECT_EQ(childText(category(2), kProgress), "1/" + std::to_string(total(2)));
    EXPECT_TRUE(shown(home().categoryPanel));
    expectNoErrorLogged();

    hw.tap("2");  // now open
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(state::DayTallies::of(world()).categoryNumber, 2);
}

TEST_F(HomeCategories, TooFewCoinsShowsTheNoticeAndChangesNothing) {
    returningPlayer(100, flagsWith({1}));
    openCategories();
    hw.tap("3");
    EXPECT_TRUE(shown(home().notEnoughCoinsPanel));
    EXPECT_FALSE(shown(home().confirmationPanel));
    hw.tap("OkBtn");
    EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
    EXPECT_EQ(store().getInt("Coins"), 100);
    EXPECT_EQ(store().getString("UnlockedCategory"), flagsWith({1}));
    EXPECT_EQ(world().currentScreen(), "HomeScreen");
}

TEST_F(HomeCategories, OpeningACategoryLoadsItsHighestUnlockedLevel) {
    struct Case {
        const char* what;
        int cat;
        std::map<int, int> ledger;
        int opened;        // the level on the puzzle screen; 0: the category's last
        int unlockedLevel; // as the level selection will show it
    };
    const std::vector<Case> cases = {
        {"level 4 of the first category", 1, {{1, 4}}, 4, 4},
        {"a category without a ledger entry opens at level 1", 11, {{1, 4}}, 1, 1},
        {"a ledger past the last level opens the last level", 1, {{1, 46}}, 0, 46},
    };
    // The tap after the category list is laid out, and one whose release lands in the very
    // frame of that layout (0.2 s after the start), which must not move the choice to the
    // last open category of the list (21 here).
    for (const bool inTheLayoutsFrame : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (inTheLayoutsFrame ? ", tapped as the list is laid out" : ""));
        testing_support::HeadlessWorld w;
        w.store.setString("DailyReward", w.clock.now().toText());
        w.store.setString("TodaysReward", "true");
        w.store.setString("UnlockedCategory", flagsWith({1, c.cat, 21}));
        w.store.setString("AllCatogery", ledgerWith(c.ledger));
        w.load("HomeScreen");
        if (inTheLayoutsFrame) {
            w.tap("PlayBtn");
            while (w.world().time() + 1.5f * testing_support::HeadlessWorld::kFrame < 0.2f) w.step();
            const int chosenBefore = state::CategoryChoice::of(w.world()).categoryNumber;
            w.press(std::to_string(c.cat));
            ASSERT_EQ(state::CategoryChoice::of(w.world()).categoryNumber, chosenBefore)
                << "the layout has not run yet";
            w.release();
        } else {
            w.stepSeconds(0.3f);
            w.tap("PlayBtn");
            w.tap(std::to_string(c.cat));
        }
        EXPECT_EQ(w.world().currentScreen(), "MainGamePlay");
        EXPECT_EQ(state::DayTallies::of(w.world()).categoryNumber, c.cat);
        EXPECT_EQ(state::CategoryChoice::of(w.world()).categoryNumber, c.cat);
        const int opened = c.opened == 0 ? LevelFile::getTotalLevels(w.world(), c.cat) : c.opened;
        EXPECT_EQ(state::LevelChoice::of(w.world()).levelNumber, opened);
        EXPECT_EQ(state::CategoryLevels::of(w.world()).totalNo, LevelFile::getTotalLevels(w.world(), c.cat));
        EXPECT_EQ(state::CategoryLevels::of(w.world()).unlockedLevel, c.unlockedLevel);
        // The puzzle holds the level that the reader gives for that category and level.
        const std::vector<std::string> letters = state::LoadedLevel::of(w.world()).wheelLetters;
        const std::vector<std::string> raw = LevelFile::lastRead(w.world()).rawLetters;
        LevelFile::loadLevel(w.world(), c.cat, opened);
        EXPECT_EQ(LevelFile::lastRead(w.world()).rawLetters, raw);
        EXPECT_FALSE(raw.empty());
    }
}

// The category opener for designs without the lock check: no sound, no lock, and the home
// screen's own category stays as the layout left it.
TEST_F(HomeCategories, CategoryOpenerWithoutLockCheck) {
    returningPlayer(500, flagsWith({1}), ledgerWith({{2, 3}}));
    engine::GameObject& opener = world().createObject("Opener").get();
    CategoryOpener& selection = opener.addComponent<CategoryOpener>();
    engine::ObjectRef button = world().createObject("2");
    const std::size_t sounds = hw.audio.events.size();
    selection.categoryButtonClicked(button);
    hw.step();
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(state::CategoryChoice::of(world()).categoryNumber, 2);
    EXPECT_EQ(state::DayTallies::of(world()).categoryNumber, 1);
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, 3);
    EXPECT_EQ(state::CategoryLevels::of(world()).unlockedLevel, 3);
    EXPECT_EQ(hw.audio.events.size(), sounds);

    engine::GameObject& again = world().createObject("Opener").get();
    again.addComponent<CategoryOpener>().gotoHome();
    hw.step();
    EXPECT_EQ(world().currentScreen(), "HomeScreen");
}

}  // namespace

// Every unlock writes one flag per category, whatever tail of "#" the list had (older
// games added one at each unlock); what it held still reads.
TEST_F(HomeCategories, UnlockingKeepsTheFlagListsLength) {
    const struct {
        const char* what;
        std::string before;
    } cases[] = {
        {"as written at the first start", flagsWith({1})},
        {"a tail grown by older unlocks", flagsWith({1, 4}) + "###"},
        {"a list too short for the category", "true#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        returningPlayer(5000, c.before);
        openCategories();
        for (const int cat : {2, 3}) {
            hw.tap(std::to_string(cat));
            hw.tap("UnlockBtn");
        }
        const std::string after = store().getString("UnlockedCategory");
        const bool hadFour = c.before.find("true#false#false#true#") == 0;
        EXPECT_EQ(after, c.before == "true#" ? "true#true#true#" : flagsWith(hadFour ? std::set<int>{1, 2, 3, 4}
                                                                                     : std::set<int>{1, 2, 3}));
        EXPECT_EQ(child(category(4), kLock).activeSelf(), !hadFour);
    }
}

// Category 1 and every category priced 0 are open whatever the flags say: a damaged list
// never locks them or offers them for "0 coins".
TEST_F(HomeCategories, FreeCategoriesAreAlwaysOpen) {
    const struct {
        const char* what;
        std::function<void(platform::Store&)> flags;
    } cases[] = {
        {"a text that is no flag list", [](platform::Store& s) { s.setString("UnlockedCategory", "garbage"); }},
        {"a number under the key", [](platform::Store& s) { s.setInt("UnlockedCategory", 7); }},
        {"every flag false", [](platform::Store& s) { s.setString("UnlockedCategory", flagsWith({})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessWorld w;
        // Category 2 made free in this level file.
        std::string levels = w.resources().text("levels")->text;
        const std::size_t second = levels.find("Cost=\"200\"");
        ASSERT_NE(second, std::string::npos);
        levels.replace(second, 10, "Cost=\"0\"");
        w.resources().setText("levels", levels);
        w.store.setString("DailyReward", w.clock.now().toText());
        w.store.setString("TodaysReward", "true");
        c.flags(w.store);
        w.load("HomeScreen");
        w.stepSeconds(0.3f);
        HomeController& logic = w.world().live<HomeController>().get();
        for (const int cat : {1, 2}) {
            const engine::ObjectRef& b = logic.categoryBtns.at(static_cast<std::size_t>(cat - 1));
            EXPECT_FALSE(child(b, kLock).activeSelf()) << cat;
            EXPECT_TRUE(child(b, kProgress).activeSelf()) << cat;
        }
        EXPECT_TRUE(child(logic.categoryBtns.at(2), kLock).activeSelf()) << "category 3 is not free";
        for (const int cat : {2, 1}) {
            SCOPED_TRACE(cat);
            if (w.world().currentScreen() != "HomeScreen") {
                w.load("HomeScreen");
                w.stepSeconds(0.3f);
            }
            w.tap("PlayBtn");
            w.tap(std::to_string(cat));
            EXPECT_EQ(w.world().currentScreen(), "MainGamePlay") << "opened, not offered for coins";
            EXPECT_EQ(state::CategoryChoice::of(w.world()).categoryNumber, cat);
        }
    }
}
