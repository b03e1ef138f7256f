// The meaning card: a tap on a found answer or a found extra word opens the word and its
// meaning; a tap anywhere closes it; it never opens during a swipe, leaves the input switch
// as it was and writes nothing to the store; a word the dictionary lacks opens no card.
#include "content/Meanings.h"
#include "play/MeaningCard.h"
#include "tests/play/PuzzleFixture.h"

namespace {

using puzzle_test::InputState;
using puzzle_test::kCatAct;

// CAT and ACT, the extra word TA; no line for AT.
const char* kDictionary =
    "# test dictionary\n"
    "ACT\t\tn\tsomething that people do\n"
    "CAT\t\tn\tfeline mammal\tv\tbeat with a whip\n"
    "TA\tta\tn\ta word of thanks\n";

class MeaningCardScreen : public puzzle_test::PuzzleScreen {
protected:
    void SetUp() override {
        hw.resources().setText("meanings", kDictionary);
        startLevel(kCatAct);
        hw.stepSeconds(1.5f);  // the grid has slid in
    }
    MeaningCard& meaning() {
        return *world().find("WordTaps").get().getComponent<MeaningCard>();
    }
    bool cardShown() { return meaning().card.get().activeSelf(); }
    bool listShown() { return meaning().extraPanel.get().activeSelf(); }
    bool noneShown() { return meaning().extraNone.get().activeInHierarchy(); }
    std::string cardWord() { return meaning().wordText.get().text; }
    std::string cardText() { return meaning().meaningText.get().text; }
};

TEST_F(MeaningCardScreen, AFoundAnswerOpensItsCardAndATapAnywhereClosesIt) {
    hw.tap("r0c0");
    EXPECT_FALSE(cardShown()) << "CAT is not found yet";
    spell("CAT");
    hw.stepSeconds(1.0f);
    const InputState before = input();
    const int saves = hw.store.saves();

    struct Case {
        const char* cell;
        bool opens;
    };
    // r0c1 is where CAT crosses ACT: it belongs to a found answer. r1c1 is ACT's alone.
    for (const Case c : {Case{"r0c0", true}, Case{"r0c2", true}, Case{"r0c1", true}, Case{"r1c1", false}}) {
        SCOPED_TRACE(c.cell);
        hw.tap(c.cell);
        EXPECT_EQ(cardShown(), c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(cardWord(), "CAT");
        EXPECT_EQ(cardText(), "noun: feline mammal\nverb: beat with a whip");
        EXPECT_EQ(input(), before) << "the card leaves the input switch alone";
        hw.tap("ShuffleBtn");  // a tap anywhere, even on a button, only closes the card
        EXPECT_FALSE(cardShown());
    }
    EXPECT_EQ(input(), before);
    EXPECT_EQ(hw.store.saves(), saves) << "nothing of the card is saved";
}

// The window shows more above the design's frame, then more below (the top bar and the word
// keep to their edges, so the grid's room moves): a tap on the found answer's cells where
// they now stand opens its card, a tap where the grid stood before opens none.
TEST_F(MeaningCardScreen, TheTapAreaFollowsTheGridWhenTheWindowChangesShape) {
    spell("CAT");
    hw.stepSeconds(1.0f);
    for (const auto& [shape, lo, hi] : {std::tuple{"more above", engine::Vec2{0, -400}, engine::Vec2{1080, 1920}},
                                        std::tuple{"more below", engine::Vec2{0, 0}, engine::Vec2{1080, 2320}}}) {
        SCOPED_TRACE(shape);
        const engine::Vec2 before = hw.screenPointOf("r0c0");
        world().camera().setVisibleArea(lo, hi);
        hw.step();
        ASSERT_GT(std::fabs(hw.screenPointOf("r0c0").y - before.y), 150) << "the grid has moved";
        for (const char* cell : {"r0c0", "r0c2"}) {
            hw.tap(cell);
            EXPECT_TRUE(cardShown()) << cell;
            EXPECT_EQ(cardWord(), "CAT");
            hw.tap("ShuffleBtn");
            ASSERT_FALSE(cardShown());
        }
        hw.pressAt(before);
        hw.release();
        EXPECT_FALSE(cardShown()) << "where the grid stood before";
    }
}

// Each used cell takes taps within a square of cellTapSize around its centre (design
// pixels, which are the headless screen's pixels), where no other cell is nearer, and the
// clear button over the grid reaches that far. The level's cells are 220 px (the largest); a
// 280 px square reaches 30 px past their edges.
TEST_F(MeaningCardScreen, ACellTakesTapsWithinItsFingerSizedSquare) {
    spell("CAT");
    hw.stepSeconds(1.0f);
    meaning().cellTapSize = 280;
    game().grid().fitGridToRoom();
    struct Case {
        const char* cell;
        engine::Vec2 offset;  // from the cell's centre, screen pixels, y down
        bool opens;
    };
    for (const Case c : {Case{"r0c0", {0, -135}, true}, Case{"r0c0", {-135, 135}, true},
                         Case{"r0c2", {135, 0}, true}, Case{"r0c0", {0, -145}, false},
                         Case{"r0c0", {-145, 0}, false}, Case{"r1c1", {-135, 0}, false},
                         Case{"r0c1", {0, 130}, false}}) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        hw.pressAt(hw.screenPointOf(c.cell) + c.offset);
        hw.release();
        EXPECT_EQ(cardShown(), c.opens);
        if (!cardShown()) continue;
        EXPECT_EQ(cardWord(), "CAT");
        hw.tap("ShuffleBtn");
    }
}

TEST_F(MeaningCardScreen, NoCardOpensDuringASwipeAndTheSwipeGoesOn) {
    spell("CAT");
    hw.stepSeconds(1.0f);
    // A second finger taps CAT's cell while the first spells ACT.
    const std::vector<std::string> tiles = tilesFor("ACT");
    press(tiles.at(0));
    dragOnto(tiles.at(1));
    hw.pressAt(hw.screenPointOf("r0c0"), 1);
    hw.step();
    hw.release(1);
    hw.step();
    EXPECT_FALSE(cardShown());
    dragOnto(tiles.at(2));
    release();
    hw.stepSeconds(1.0f);
    EXPECT_EQ(cellText(9), "C") << "ACT was found: its middle cell r1c1 shows C";
}

TEST_F(MeaningCardScreen, TheStarListsTheFoundExtraWordsAndEachOpensItsCard) {
    hw.tap("extra");
    EXPECT_TRUE(listShown());
    EXPECT_TRUE(noneShown()) << "none found yet";
    hw.tap("Dim");  // the list's own dim
    spell("TA");
    hw.stepSeconds(1.0f);
    spell("AT");
    hw.stepSeconds(1.0f);
    hw.tap("extra");
    engine::GameObject& grid = meaning().extraContent.get();
    ASSERT_EQ(grid.childCount(), 2u);
    EXPECT_EQ(grid.child(0).name(), "AT") << "the newest first";
    EXPECT_EQ(grid.child(1).name(), "TA");
    EXPECT_FALSE(noneShown());

    hw.tap("AT");
    EXPECT_FALSE(cardShown()) << "the dictionary has no AT";
    hw.tap("TA");
    ASSERT_TRUE(cardShown());
    EXPECT_EQ(cardWord(), "TA");
    EXPECT_EQ(cardText(), "(ta) noun: a word of thanks");
    hw.tap("MeaningCard");
    EXPECT_FALSE(cardShown());
    EXPECT_TRUE(listShown()) << "back to the list";
    // The list is made anew each time: no word twice.
    hw.tap("Dim");
    hw.tap("extra");
    hw.step();
    EXPECT_EQ(meaning().extraContent.get().childCount(), 2u);
}

TEST(Meanings, LooksUpSortedLinesAndRefusesMalformedOnes) {
    const content::Meanings m(
        "# comment\n"
        "ABLE\t\ta\thaving the means\r\n"
        "BAD\t\tx\tan unknown part of speech\n"
        "CATS\tcat\tn\tfeline mammal\tv\tbeat\n"
        "DOG\t\tn\n"
        "EMPTY\t\tn\t\n");
    struct Case {
        const char* word;
        const char* described;  // empty: no entry
    };
    for (const Case c : {Case{"ABLE", "adjective: having the means"},
                         Case{"CATS", "(cat) noun: feline mammal\n(cat) verb: beat"}, Case{"BAD", ""},
                         Case{"DOG", ""}, Case{"EMPTY", ""}, Case{"ZEBRA", ""}, Case{"", ""},
                         Case{"able", ""}}) {
        const auto entry = m.find(c.word);
        EXPECT_EQ(entry ? content::Meanings::describe(*entry) : "", c.described) << c.word;
    }
    // Out of order, a file is still searched correctly.
    const content::Meanings unsorted("ZOO\t\tn\ta park of animals\nAPE\t\tn\ta primate\n");
    EXPECT_TRUE(unsorted.find("APE").has_value());
    EXPECT_TRUE(unsorted.find("ZOO").has_value());
}

// The shipped dictionary knows the shipped file's words, and its lines read.
TEST(Meanings, TheShippedDictionaryReads) {
    std::ifstream in(std::string(WW_ASSET_DIR) + "/text/meanings.txt", std::ios::binary);
    ASSERT_TRUE(in) << "assets/text/meanings.txt";
    std::ostringstream text;
    text << in.rdbuf();
    const content::Meanings m(text.str());
    EXPECT_GT(m.size(), 5000u);
    for (const char* word : {"CAMEL", "HERDS", "RAN", "CAT"}) EXPECT_TRUE(m.find(word).has_value()) << word;
}

}  // namespace
