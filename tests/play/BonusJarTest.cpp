// The bonus-word jar on the real puzzle screen: extra words of a level that counts fill it,
// the tenth pays 25 coins that fly from the jar, and an older level replayed fills nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "play/BonusJarView.h"
#include "progress/SavedKeys.h"
#include "shared/CoinFlight.h"
#include "state/CategoryChoice.h"
#include "tests/play/PuzzleFixture.h"

namespace {

namespace keys = progress::keys;

class BonusJarScreen : public puzzle_test::PuzzleScreen {
protected:
    void SetUp() override { levelText = testing_support::levelFixture("jar-levels.xml"); }

    // Starts level `level` of category 1 with the ledger at `ledgerLevel`, the jar at `fill`.
    void startWith(int level, int ledgerLevel, int fill) {
        hw.store.setInt(keys::Coins.name, 100);
        hw.store.setInt(keys::BonusJar.name, fill);
        hw.store.setString(keys::UnlockedLevels.name, "1-" + std::to_string(ledgerLevel) + ",2-1");
        hw.store.save();
        state::CategoryChoice::of(world()).categoryNumber = 1;
        startLevel(level);
    }
    std::string shown(const char* label) { return world().find(label).get(label).getComponent<engine::TextLabel>()->text; }
    BonusJarView& jar() { return *world().find("BonusJar").get("jar").getComponent<BonusJarView>(); }
    float bar() { return world().find("BonusJarFill").get("bar").getComponent<engine::Image>()->fillAmount; }
    // The pool holds six coins (the design's maxCoins); those not in it are flying.
    int coinsInFlight() { return 6 - static_cast<int>(hw.world().live<CoinFlight>().get("flight").coinsQueue.size()); }
};

TEST_F(BonusJarScreen, ExtraWordsOfTheNewestLevelFillItAndTheTenthPays) {
    startWith(1, 1, 7);
    EXPECT_EQ(shown("BonusJarText"), "7/10");
    struct Step {
        const char* word;
        int fill;
        int coins;
    } steps[] = {{"AGE", 8, 100}, {"ALE", 9, 100}, {"GAL", 0, 125}, {"GEL", 1, 125}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.word);
        spell(s.word);
        EXPECT_EQ(hw.store.getInt(keys::BonusJar.name), s.fill);
        EXPECT_EQ(hw.store.getInt(keys::Coins.name), s.coins);
        EXPECT_EQ(hw.store.unsaved(), 0) << "the word and what it pays are saved at once";
        EXPECT_EQ(shown("BonusJarText"), std::to_string(s.fill) + "/10");
        EXPECT_EQ(jar().listText.get("list").text, std::to_string(s.fill) + "/10") << "in the extra words' list";
        EXPECT_FLOAT_EQ(bar(), static_cast<float>(s.fill) / 10.0f);
        if (std::string(s.word) == "GAL") {
            EXPECT_GT(coinsInFlight(), 0) << "the payment flies from the jar";
            hw.stepSeconds(2.0f);
            EXPECT_EQ(coinsInFlight(), 0);
            EXPECT_EQ(shown("CoinText"), "125") << "the counter shows the paid coins once they land";
        }
    }
    // The same extra word again is not collected twice, and fills nothing.
    spell("AGE");
    EXPECT_EQ(hw.store.getInt(keys::BonusJar.name), 1);
}

TEST_F(BonusJarScreen, OnlyALevelThatCountsFillsIt) {
    struct Case {
        const char* what;
        int level, ledger;
        int fillAfter;
    } cases[] = {
        {"the newest level", 2, 2, 4},
        {"an older level replayed", 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hw.store.clear();
        startWith(c.level, c.ledger, 3);
        spell("NAG");
        EXPECT_EQ(hw.store.getInt(keys::BonusJar.name), c.fillAfter);
        EXPECT_EQ(shown("BonusJarText"), std::to_string(c.fillAfter) + "/10");
    }
}

// A game killed after a word reopens the level with the words it gave: they do not fill the
// jar again.
TEST_F(BonusJarScreen, WordsGivenBeforeARestartAreNotCountedAgain) {
    startWith(1, 1, 0);
    spell("AGE");
    spell("ALE");
    // A restart: the store stays, the screen is made again.
    startLevel(1);
    EXPECT_EQ(shown("BonusJarText"), "2/10");
    spell("AGE");
    spell("GAL");
    EXPECT_EQ(hw.store.getInt(keys::BonusJar.name), 3);
}

}  // namespace
