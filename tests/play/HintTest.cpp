// Hints: the letter hint's walk through the answers' letters, the word hint, the payment
// gate and its panel, and hints that complete an answer or the grid.
#include <iterator>
#include <set>

#include "engine/ui/TextLabel.h"
#include "tests/play/LevelEndFixture.h"

namespace levelend_test {
namespace {

using Strings = std::vector<std::string>;

class Hints : public LevelScreen {
protected:
    // Cells revealed by one action, as "r0c0=C".
    template <class F>
    Strings newlyRevealed(F&& action) {
        const Strings before = revealed();
        action();
        const Strings after = revealed();
        Strings added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(added));
        return added;
    }
    std::string picture(const std::string& cellName) {
        return world().find(cellName).get().getComponent<engine::Image>()->picture->name;
    }
};

// ---- the letter hint's walk

struct WalkCase {
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int level;
    Strings swipedFirst;
    Strings cellPerHint;  // the one cell each letter hint writes, in order
};

class LetterWalk : public Hints, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(LetterWalk, OneHiddenCellPerHintInAnswerOrder) {
    const WalkCase& c = GetParam();
    open(1, c.level, 1000);
    for (const std::string& w : c.swipedFirst) {
        spell(w);
        hw.stepSeconds(0.6f);
    }
    int balance = 1000;
    for (const std::string& expected : c.cellPerHint) {
        hw.audio.events.clear();
        const Strings added = newlyRevealed([&] { hw.tap("HintBtn"); });
        balance -= 30;
        ASSERT_EQ(added, Strings{expected});
        EXPECT_EQ(picture(expected.substr(0, expected.find('='))), "cell_done") << expected;
        EXPECT_EQ(coins(), balance);
        EXPECT_EQ(coinCounter(), std::to_string(balance));
        EXPECT_EQ(sounds(), (Strings{"click_v1", "click_v1"})) << "one click per step of the hint";
        EXPECT_FALSE(coinPanelShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterWalk,
    ::testing::Values(
        // CAT's three letters, then ACT's: its A is CAT's, so the next hint is its C.
        WalkCase{"FreshGrid", kCatAct, {}, {"r0c0=C", "r0c1=A", "r0c2=T", "r1c1=C"}},
        // Cells of a found answer are skipped, the crossing among them.
        WalkCase{"AfterAFoundAnswer", kCatAct, {"CAT"}, {"r1c1=C", "r2c1=T"}},
        WalkCase{"AfterTheSecondAnswer", kCatAct, {"ACT"}, {"r0c0=C", "r0c2=T"}},
        // STOP, then POT from its O (its P is STOP's), then TOP from its O (its T is POT's).
        WalkCase{"ThreeAnswers", kStop, {}, {"r0c0=S", "r0c1=T", "r0c2=O", "r0c3=P", "r1c3=O",
                                             "r2c3=T", "r2c4=O"}}));

TEST_F(Hints, LetterHintsThatCompleteAnAnswerLeaveItToBeSwiped) {
    open(1, kStop);
    for (int i = 0; i < 4; ++i) hw.tap("HintBtn");
    // STOP shows whole but is not found until it is swiped.
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (Strings{"STOP", "POT", "TOP"}));
    spell("STOP");
    EXPECT_EQ(notice(), "Already Done");
    hw.stepSeconds(0.6f);
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (Strings{"POT", "TOP"}));
    EXPECT_EQ(game().doneWordsArray, Strings{"STOP"});
}

// A bought letter looks bought (a rim over its cell, the letter in the accent) until its word
// is found; then it looks like any found letter. The other cells never wear the look.
TEST_F(Hints, ABoughtLetterLooksBoughtUntilItsWordIsFound) {
    open(1, 1);
    const auto marked = [&](const char* cell) { return world().find(cell)->findChild("HintMark") != nullptr; };
    const auto letterColour = [&](const char* cell) {
        return world().find(cell)->child(0).getComponent<engine::TextLabel>()->color;
    };
    game().showHint();  // the C of CAT
    hw.stepSeconds(0.5f);
    EXPECT_TRUE(marked("r0c0"));
    EXPECT_FALSE(letterColour("r0c0") == (engine::Color{0, 0, 0, 1}));
    spell("ACT");
    hw.stepSeconds(0.5f);
    EXPECT_TRUE(marked("r0c0")) << "another word found leaves it";
    EXPECT_FALSE(marked("r1c1"));
    spell("CAT");
    hw.stepSeconds(0.5f);
    EXPECT_FALSE(marked("r0c0")) << "its word is found";
    EXPECT_EQ(letterColour("r0c0"), (engine::Color{0, 0, 0, 1}));
}

TEST_F(Hints, ALetterHintThatFillsTheGridEndsTheLevelAtOnce) {
    open(1, kCatAct);
    for (int i = 0; i < 4; ++i) hw.tap("HintBtn");
    EXPECT_FALSE(game().isGameCompleted);
    EXPECT_EQ(input(), puzzle_test::InputState::On);

    hw.tap("HintBtn");  // the last hidden cell: r2c1
    EXPECT_TRUE(game().grid().isFull());
    EXPECT_TRUE(game().isGameCompleted);
    EXPECT_EQ(input(), puzzle_test::InputState::Off);
    EXPECT_FALSE(panelShown());
    // No answer was swiped: a full grid is enough.
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (Strings{"CAT", "ACT"}));
    hw.stepSeconds(0.35f);
    EXPECT_TRUE(panelShown());
    hw.stepSeconds(1.0f);
    EXPECT_EQ(input(), puzzle_test::InputState::Off);
    EXPECT_EQ(coins(), 1000 - 5 * 30);
}

// ---- paying

struct PayCase {
    friend void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int balance;  // -1: no "Coins" key
    const char* button;
    bool paid;
    int clicks;
};

class Payment : public Hints, public ::testing::WithParamInterface<PayCase> {};

TEST_P(Payment, ThePriceOrThePanel) {
    const PayCase& c = GetParam();
    open(1, kStop, c.balance);
    const Strings added = newlyRevealed([&] { hw.tap(c.button); });
    EXPECT_EQ(sounds(), Strings(static_cast<std::size_t>(c.clicks), "click_v1"));
    if (c.paid) {
        EXPECT_EQ(coins(), 0) << "a balance equal to the price is enough";
        EXPECT_FALSE(added.empty());
        EXPECT_FALSE(coinPanelShown());
        return;
    }
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(coinPanelShown());
    EXPECT_EQ(hw.store.hasKey("Coins"), c.balance >= 0);
    EXPECT_EQ(coins(), std::max(c.balance, 0));
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, (Strings{"STOP", "POT", "TOP"}));
    EXPECT_TRUE(game().doneWordsArray.empty());

    hw.tap("CloseBtn");
    EXPECT_FALSE(coinPanelShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Payment,
    ::testing::Values(PayCase{"LetterExactly30", 30, "HintBtn", true, 2},
                      PayCase{"Letter29", 29, "HintBtn", false, 1},
                      PayCase{"LetterNoCoinsKey", -1, "HintBtn", false, 1},
                      PayCase{"WordExactly60", 60, "WordHintBtn", true, 1},
                      PayCase{"Word59", 59, "WordHintBtn", false, 1},
                      PayCase{"WordNoCoinsKey", -1, "WordHintBtn", false, 1}));

// ---- the word hint

struct WordCase {
    friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int letterHintsFirst;
    Strings swipedFirst;
    const char* revealedWord;
    Strings cells;  // that the word hint writes
    Strings found;  // after the hint
    Strings left;
};

class WordHint : public Hints, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordHint, RevealsTheFirstAnswerNotYetComplete) {
    const WordCase& c = GetParam();
    open(1, kStop);
    for (int i = 0; i < c.letterHintsFirst; ++i) hw.tap("HintBtn");
    for (const std::string& w : c.swipedFirst) {
        spell(w);
        hw.stepSeconds(0.6f);
    }
    const int before = coins();
    const Strings added = newlyRevealed([&] { hw.tap("WordHintBtn"); });

    EXPECT_EQ(added, c.cells);
    EXPECT_EQ(coins(), before - 60);
    EXPECT_EQ(coinCounter(), std::to_string(before - 60));
    EXPECT_EQ(game().doneWordsArray, c.found);
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, c.left);
    // The display shows the word the grid reveals, grown, then back to normal and cleared.
    EXPECT_EQ(wordShown(), c.revealedWord);
    EXPECT_GT(wordScale(), 1.0f);
    EXPECT_EQ(input(), puzzle_test::InputState::On) << "the word hint leaves input on";
    hw.stepSeconds(0.25f);
    EXPECT_EQ(wordScale(), 1.0f);
    EXPECT_EQ(input(), puzzle_test::InputState::On);
    hw.stepSeconds(0.4f);
    EXPECT_EQ(wordShown(), "");
    EXPECT_FALSE(game().isGameCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordHint,
    ::testing::Values(
        WordCase{"FreshGrid", 0, {}, "STOP", {"r0c0=S", "r0c1=T", "r0c2=O", "r0c3=P"},
                 {"STOP"}, {"POT", "TOP"}},
        WordCase{"FirstAnswerFound", 0, {"STOP"}, "POT", {"r1c3=O", "r2c3=T"}, {"STOP", "POT"},
                 {"TOP"}},
        // STOP was bought letter by letter: it counts as found, and POT is revealed.
        WordCase{"FirstAnswerCompletedByLetters", 4, {}, "POT", {"r1c3=O", "r2c3=T"},
                 {"STOP", "POT"}, {"TOP"}},
        // The first answer in file order that is still open, whatever was found after it.
        WordCase{"SecondAnswerFound", 0, {"POT"}, "STOP",
                 {"r0c0=S", "r0c1=T", "r0c2=O"}, {"POT", "STOP"}, {"TOP"}}));

TEST_F(Hints, AWordHintThatRevealsTheLastAnswerEndsTheLevel) {
    open(1, kDog);
    hw.tap("WordHintBtn");
    EXPECT_TRUE(world().session<PuzzleSession>().answersLeft.empty());
    EXPECT_FALSE(game().isGameCompleted) << "the level ends when the display has grown";
    hw.stepSeconds(0.25f);
    EXPECT_TRUE(game().isGameCompleted);
    EXPECT_EQ(input(), puzzle_test::InputState::Off);
    EXPECT_EQ(wordShown(), "DOG") << "the last word stays";
    EXPECT_FALSE(panelShown());
    hw.stepSeconds(0.35f);
    EXPECT_TRUE(panelShown());
}

// ---- hints with nothing left to reveal, and bad level data

TEST_F(Hints, AFullGridSellsNothing) {
    open(1, kDog, 500);
    finishBySwiping();
    ASSERT_TRUE(panelShown());
    // The panel covers the hint buttons and input is off; even a direct call takes nothing.
    hw.tap("HintBtn");
    game().showHint();
    game().showWordHint();
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(coinPanelShown());
    EXPECT_EQ(game().hintCursor, 0);
}

TEST_F(Hints, ACellNameThatNamesNoCellFailsBeforeThePayment) {
    expectErrors();
    open(3, 1, 1000);
    for (int i = 0; i < 3; ++i) hw.tap("HintBtn");  // CAT
    ASSERT_EQ(coins(), 910);
    hw.log.clear();
    hw.tap("HintBtn");  // ACT's C names "r1c9"
    EXPECT_TRUE(hw.logContains("'r1c9'"));
    EXPECT_EQ(coins(), 910);
}

TEST_F(Hints, AnAnswerEntryWithTooFewCellsIsAnError) {
    expectErrors();
    open(3, 2);
    EXPECT_TRUE(hw.logContains("\"CAT#r0c0,r0c1\" names 2 cells for 3 letters"));
    EXPECT_TRUE(game().hints().singleHintLetters.empty());
    EXPECT_TRUE(game().hints().singleHintPos.empty());
}

}  // namespace
}  // namespace levelend_test
