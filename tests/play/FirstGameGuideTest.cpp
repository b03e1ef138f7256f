// The first game's hand and tips on the real puzzle screen: the hand on level 1 of category
// 1 until the first find, each tip once (and still seen after a restart), none taking a touch.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "play/PuzzleParts.h"
#include "progress/SavedKeys.h"
#include "progress/TipsSeen.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "tests/play/PuzzleFixture.h"

namespace {

namespace keys = progress::keys;
using progress::Tip;

// Level 1 of the test levels has the answers CAT and ACT and the extra words AT, TA.
class FirstGame : public puzzle_test::PuzzleScreen {
protected:
    void open(int category, int level) {
        state::CategoryChoice::of(world()).categoryNumber = category;
        startLevel(level);
        hw.stepSeconds(1.0f);
    }
    bool handShown() { return world().find("TeachHand").alive(); }
    std::string tipShown() {
        const engine::ObjectRef bubble = world().find("TipBubble");
        return bubble.alive() ? puzzle::named(world(), "TipText").requireComponent<engine::TextLabel>("tip").text : "";
    }
    bool praiseShown() { return world().find("Appreciation").alive(); }
    void wrong(int times) {
        for (int i = 0; i < times; ++i) {
            spell("TC");
            hw.stepSeconds(0.5f);
        }
    }
    void find(const char* word) {
        spell(word);
        hw.stepSeconds(0.5f);
    }
};

TEST_F(FirstGame, TheHandTracesLevelOneUntilTheFirstFindAndNotAgain) {
    open(1, 1);
    EXPECT_TRUE(handShown());
    // A finger down: the hand rests while the player tries.
    press(tileWith('C'));
    hw.stepSeconds(1.0f);
    EXPECT_FALSE(handShown());
    release();
    hw.stepSeconds(1.5f);
    EXPECT_TRUE(handShown()) << "back once the finger is up and nothing was found";
    find("CAT");
    EXPECT_FALSE(handShown());
    hw.stepSeconds(3.0f);
    EXPECT_FALSE(handShown()) << "gone for good";
    EXPECT_EQ(hw.store.getString(keys::TipsSeen.name), "swipe#");
    // A restart on the same level: no hand.
    open(1, 1);
    EXPECT_FALSE(handShown());
}

TEST_F(FirstGame, TheHandOnlyTeachesTheFirstLevelOfTheFirstCategory) {
    struct Case {
        const char* what;
        int category, level;
        bool daily;
    } cases[] = {{"level 2", 1, 2, false}, {"another category", 2, 1, false}, {"the daily puzzle", 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hw.store.clear();
        state::CategoryChoice::of(world()).categoryNumber = c.category;
        readLevel(c.level);
        state::DailyChoice::of(world()).playing = c.daily;
        hw.load("MainGamePlay");
        hw.stepSeconds(1.0f);
        EXPECT_FALSE(handShown());
    }
}

TEST_F(FirstGame, EachTipShowsOnceWhenItsThingFirstMatters) {
    open(2, 1);  // no hand here
    EXPECT_EQ(tipShown(), "");
    wrong(2);
    EXPECT_EQ(tipShown(), "") << "two wrong words are not stuck yet";
    wrong(1);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Hints));
    hw.stepSeconds(4.5f);
    EXPECT_EQ(tipShown(), "") << "a tip goes by itself";
    // The next time stuck: 20 s without a find (counted from the first tip).
    hw.stepSeconds(16.0f);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Shuffle));
    hw.stepSeconds(4.5f);
    wrong(3);
    hw.stepSeconds(21.0f);
    EXPECT_EQ(tipShown(), "") << "both stuck tips are seen";
    find("AT");
    // On the design's window the bubble stands in the swiped word's band: it waits while the
    // extra word's praise shows there.
    EXPECT_EQ(tipShown(), "") << "under the praise";
    EXPECT_TRUE(praiseShown());
    for (int i = 0; i < 40 && tipShown().empty(); ++i) hw.stepSeconds(0.1f);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Star)) << "the first extra word";
    EXPECT_FALSE(praiseShown());
    hw.stepSeconds(4.5f);
    find("TA");
    EXPECT_EQ(tipShown(), "");
    // A restart: every tip is still seen.
    open(2, 1);
    wrong(3);
    EXPECT_EQ(tipShown(), "");
    EXPECT_EQ(hw.store.getString(keys::TipsSeen.name), "hints#shuffle#star#");
}

TEST_F(FirstGame, TheMeaningTipComesOnTheLevelAfterTheFirstOneDone) {
    open(1, 2);
    EXPECT_EQ(tipShown(), "") << "no level done yet";
    hw.store.setInt(keys::experience.name, 2);
    open(1, 2);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Meaning));
    open(1, 3);
    EXPECT_EQ(tipShown(), "");
}

// In the swiped word's band the bubble steps aside while a word is spelled, and its four
// seconds count only while it shows.
TEST_F(FirstGame, ATipInTheSwipedWordsBandStepsAsideWhileAWordIsSpelled) {
    open(2, 1);
    wrong(3);
    ASSERT_EQ(tipShown(), progress::tipText(Tip::Hints));
    hw.stepSeconds(1.0f);
    press(tileWith('C'));
    hw.stepSeconds(0.2f);
    EXPECT_EQ(tipShown(), "") << "the letters spelled show";
    hw.stepSeconds(5.0f);
    release();
    for (int i = 0; i < 30 && tipShown().empty(); ++i) hw.stepSeconds(0.1f);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Hints)) << "back once the word is gone, its time not spent";
    // Shown about 1.5 s before the press: more than 2 s are left, and less than 3.
    hw.stepSeconds(2.0f);
    EXPECT_EQ(tipShown(), progress::tipText(Tip::Hints));
    hw.stepSeconds(1.0f);
    EXPECT_EQ(tipShown(), "") << "gone after four seconds shown in all";
}

// The tip takes no touch: the game under it keeps every one.
TEST_F(FirstGame, ATipTakesNoTouch) {
    open(2, 1);
    wrong(3);
    ASSERT_EQ(tipShown(), progress::tipText(Tip::Hints));
    world().forEachObject([](engine::GameObject& o) {
        for (engine::ObjectRef p = o.ref(); p.alive(); p = p.get().parent())
            if (p.get().name() == "TipBubble" || p.get().name() == "TeachHand") {
                EXPECT_EQ(o.getComponent<engine::Button>(), nullptr) << o.name();
            }
    });
    find("CAT");
    EXPECT_EQ(revealed().size(), 3u) << "a swipe while the tip shows is the game's";
}

}  // namespace
