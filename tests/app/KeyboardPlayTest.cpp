// Playing by keyboard: typed letters swipe the keyboard's finger through the wheel's tiles,
// Backspace swipes back, Enter lifts it or taps the focused button, Tab walks the buttons a tap
// would reach in reading order, and what changes is said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyboardPlay.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLabel.h"
#include "sdl/PointerSink.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace {

using app::KeyboardPlay;
using engine::Vec2;
using Key = KeyboardPlay::Key;

// Keeps every pointer call in the order it arrives, with the finger's number in the text, so a
// test can compare whole gestures. Lifts and the back key have no place of their own and carry a
// default position.
class RecordingSink final : public sdl::PointerSink {
public:
    void pointerDown(int f, Vec2 p) override { events.push_back({"down " + std::to_string(f), p}); }
    void pointerMove(int f, Vec2 p) override { events.push_back({"move " + std::to_string(f), p}); }
    void pointerUp(int f) override { events.push_back({"up " + std::to_string(f), {}}); }
    void backKey() override { events.push_back({"back", {}}); }
    struct Event {
        std::string what;
        Vec2 at;
    };
    std::vector<Event> events;
};

// World (x, y) to reference pixels with the camera of a 1080 x 1920 screen.
Vec2 screen(float x, float y) { return {540 + x * 192, 960 - y * 192}; }

class KeyboardPlaying : public ::testing::Test {
protected:
    // The callback appends each announcement to said, so the tests can check the wording, the
    // order and that nothing extra was spoken.
    KeyboardPlaying() : keys(hw.world(), sink, [this](const std::string& s) { said.push_back(s); }) {}

    // Puts a letter tile into the world only. A test that reads landings() must also list the
    // tile's screen position in tiles.
    void tile(const std::string& name, Vec2 at, const std::string& letter) {
        engine::ObjectRef o = testing_support::letterTile(hw.world(), name, letter);
        o->setLocalPosition({at.x, at.y, 0});
    }
    // The caption goes on a label of its own below the button object; without a caption no label
    // is made, which leaves the button only its object name to be announced by.
    engine::GameObject& button(const std::string& name, Vec2 at, const std::string& caption = "") {
        engine::ObjectRef o = hw.world().createObject(name);
        o->setLocalPosition({at.x, at.y, 0});
        o->setSize({1, 0.5f});
        o->addComponent<engine::Button>();
        if (!caption.empty()) {
            engine::ObjectRef label = hw.world().createObject(name + "Caption", o);
            label->addComponent<engine::TextLabel>().text = caption;
        }
        return *o;
    }
    // One turn is one frame: the keyboard sends its pointer events first, then the world steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            keys.beforeStep();
            hw.step();
        }
    }
    // The events as "down 64 @B": where a press or move lands, by the tile it lands on.
    std::vector<std::string> landings() const {
        // Positions are compared exactly, so the moves between two tiles find no match and are
        // dropped. Presses and lifts stay even without a match, so a stray one still shows up in
        // the comparison.
        std::vector<std::string> out;
        for (const auto& e : sink.events) {
            std::string at;
            for (const auto& [letter, p] : tiles)
                if (e.at == p) at = " @" + letter;
            if (e.what.starts_with("up") || !at.empty() || e.what.starts_with("down")) out.push_back(e.what + at);
        }
        return out;
    }

    // The order of these members matters: keys is built from the world, the sink and a callback
    // into said, so it has to come after them and be destroyed before them.
    testing_support::HeadlessWorld hw;
    RecordingSink sink;
    std::vector<std::string> said;
    KeyboardPlay keys;
    std::vector<std::pair<std::string, Vec2>> tiles;
};

TEST_F(KeyboardPlaying, LettersSwipeThroughTheirTilesAndEnterLifts) {
    tile("T1", {0, 1}, "B");
    tile("T2", {1, 0}, "A");
    tile("T3", {-1, 0}, "R");
    tile("T4", {0, -1}, "A");
    // "A2" is a label of this test alone; it tells the second A tile from the first, since both
    // show the same letter.
    tiles = {{"B", screen(0, 1)}, {"A", screen(1, 0)}, {"R", screen(-1, 0)}, {"A2", screen(0, -1)}};
    EXPECT_TRUE(keys.letter('b'));
    EXPECT_TRUE(keys.letter('A'));
    EXPECT_TRUE(keys.letter('r'));
    EXPECT_TRUE(keys.letter('a'));  // the second A: each tile serves once
    // A letter without a tile is refused and leaves the typed word as it was, though the refusal
    // is still announced.
    EXPECT_FALSE(keys.letter('z'));
    EXPECT_EQ(keys.typed(), "BARA");
    EXPECT_TRUE(keys.key(Key::Enter));
    // One frame for the press, kStepsPerTile for each of the three legs between four tiles, and
    // one for the lift.
    frames(3 * KeyboardPlay::kStepsPerTile + 2);
    EXPECT_EQ(landings(), (std::vector<std::string>{"down 64 @B", "move 64 @A", "move 64 @R", "move 64 @A2", "up 64"}));
    // Every move on the way is one frame's, in equal steps along the straight line.
    ASSERT_EQ(sink.events.size(), 1u + 3u * KeyboardPlay::kStepsPerTile + 1u);
    // Event 0 is the press at B (540, 768) and event 2 the second move. It lies at (636, 864),
    // halfway to A at (732, 960), so this line also ties the test to four steps a leg.
    EXPECT_EQ(sink.events.at(2).at, screen(0.5f, 0.5f));
    // The whole list is compared, so the verdict on the word must not have been spoken yet; it
    // comes only after the further frames below.
    EXPECT_EQ(said, (std::vector<std::string>{"B", "BA", "BAR", "BARA", "No Z on the wheel"}));
    // No notice came for the word: it is said to be none of the level's.
    frames(60);
    EXPECT_EQ(said.back(), "BARA: not a word of this level");
}

TEST_F(KeyboardPlaying, BackspaceSwipesBackToTheLetterBefore) {
    tile("T1", {0, 1}, "B");
    tile("T2", {1, 0}, "A");
    tile("T3", {-1, 0}, "R");
    tiles = {{"B", screen(0, 1)}, {"A", screen(1, 0)}, {"R", screen(-1, 0)}};
    keys.letter('B');
    keys.letter('R');
    // No frame has run yet, so R is typed and taken back before the finger has moved at all.
    EXPECT_TRUE(keys.key(Key::Backspace));
    EXPECT_EQ(keys.typed(), "B");
    keys.letter('A');
    keys.key(Key::Enter);
    frames(3 * KeyboardPlay::kStepsPerTile + 2);
    // R is still visited: taking a letter back adds a leg to B instead of cancelling the one to R.
    // That makes three legs, B to R, R to B and B to A, hence the same frame count as for four
    // letters.
    EXPECT_EQ(landings(), (std::vector<std::string>{"down 64 @B", "move 64 @R", "move 64 @B", "move 64 @A", "up 64"}));
    // With nothing typed, Backspace has nothing to take.
    EXPECT_FALSE(keys.key(Key::Backspace));
}

TEST_F(KeyboardPlaying, TabWalksReachableButtonsInReadingOrderAndEnterTapsTheFocusedOne) {
    button("Bottom", {0, -3}, "Play");
    button("TopRight", {2, 3});
    button("TopLeft", {-2, 3});
    // Not interactable, so it must be missing from the walk and from the count of buttons
    // announced below.
    button("Off", {0, 0}).getComponent<engine::Button>()->interactable = false;
    EXPECT_FALSE(keys.key(Key::Enter)) << "no focus yet";
    std::vector<std::string> order;
    // Four presses for three buttons: the last one shows the walk starting over at the first.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(keys.key(Key::Tab));
        order.push_back(keys.focused()->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TopLeft", "TopRight", "Bottom", "TopLeft"}));
    keys.key(Key::ShiftTab);
    EXPECT_EQ(keys.focused()->name(), "Bottom");
    EXPECT_EQ(said.back(), "Play, button 3 of 3");

    engine::DrawList list;
    keys.appendTo(list, hw.world().camera());
    EXPECT_EQ(list.items.size(), 8u) << "two bands of four sides";

    EXPECT_TRUE(keys.key(Key::Enter));
    frames(2);
    // The focus walk itself must send no pointer events, so the tap's press and lift are all there
    // is.
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events.at(0).what, "down 64");
    // The tap goes to the button's own position: (0, -3) in the world is (540, 1536) on the
    // screen.
    EXPECT_EQ(sink.events.at(0).at, screen(0, -3));
    EXPECT_EQ(sink.events.at(1).what, "up 64");

    // A touch hides the ring; Tab brings it back on the same button.
    keys.pointerUsed();
    engine::DrawList hidden;
    keys.appendTo(hidden, hw.world().camera());
    EXPECT_TRUE(hidden.items.empty());
    // With the ring hidden Enter is not taken, so it cannot tap a button the player no longer sees
    // marked.
    EXPECT_FALSE(keys.key(Key::Enter));
    // This Tab only shows the ring again; had it also moved on, the focus would be on TopLeft.
    keys.key(Key::Tab);
    EXPECT_EQ(keys.focused()->name(), "Bottom");
}

TEST_F(KeyboardPlaying, ButtonsUnderACoverAreNotReached) {
    button("Under", {0, 0});
    engine::GameObject& cover = button("Cover", {0, 0});
    // Four units wide around the origin, the cover reaches from -2 to 2 and hides Under
    // completely, while Beside starts at 2.5 and stays free.
    cover.setSize({4, 4});
    button("Beside", {3, 0});
    keys.key(Key::Tab);
    std::vector<std::string> order{keys.focused()->name()};
    keys.key(Key::Tab);
    order.push_back(keys.focused()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Cover", "Beside"}));
}

// Texts win over the name, so "3" with captions is not called a level. Without texts, a number
// becomes "Level 12", a trailing "Btn" is dropped, and capitals and underscores mark the word
// breaks.
TEST(ButtonNames, AreTheirTextsElseTheirNameAsWords) {
    testing_support::HeadlessWorld hw;
    const struct {
        const char* name;
        const char* caption;
        const char* said;
    } cases[] = {{"PlayBtn", "Play", "Play"}, {"3", "Animals|0/40|200 Coins to unlock.", "Animals, 0/40, 200 Coins to unlock."},
                 {"ExitYes", "", "Exit Yes"}, {"SettingsBtn", "", "Settings"},
                 {"12", "", "Level 12"}, {"close_button", "", "close button"}};
    for (const auto& c : cases) {
        engine::ObjectRef o = hw.world().createObject(c.name);
        // Captions split at '|', one label each.
        std::string captions = c.caption;
        // An empty caption skips the loop, so the object gets no label and the case tests the name
        // instead.
        while (!captions.empty()) {
            const std::size_t bar = captions.find('|');
            // Without a further bar the position is npos, and substr then takes the whole rest as
            // the last label.
            hw.world().createObject("Caption", o)->addComponent<engine::TextLabel>().text = captions.substr(0, bar);
            captions = bar == std::string::npos ? "" : captions.substr(bar + 1);
        }
        EXPECT_EQ(KeyboardPlay::buttonName(*o), c.said) << c.name;
    }
}

}  // namespace
