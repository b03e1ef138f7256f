// Swiping by letters: which object counts as a tile and what letter it shows, which tiles are
// on show, and which tiles spell a word (each once, either case, past gone tiles).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/LetterTiles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace {

using engine::ObjectRef;

// Tiles are built in a headless world and read back one object at a time, across the whole world,
// or as a list on which a word is spelled. Objects are named "Tile" plus their letter, so a list
// of tiles can be compared as one string. Destruction has two stages that the tests rely on:
// destroy() only marks an object, and the next step() removes it. Marked tiles must already be
// passed over when listing or spelling.
class LetterTiles : public ::testing::Test {
protected:
    engine::World& world() { return hw.world(); }

    // With ownLabel the text sits on the tile object itself, otherwise on a child. An empty parent
    // makes the tile a root.
    ObjectRef tile(const std::string& letter, bool ownLabel = false, ObjectRef parent = {}) {
        return testing_support::letterTile(world(), "Tile" + letter, letter, ownLabel, parent);
    }

    std::string namesOf(const std::vector<ObjectRef>& tiles) {
        std::string out;
        for (const ObjectRef& t : tiles) out += (out.empty() ? "" : " ") + t.get().name();
        return out;
    }

    testing_support::HeadlessWorld hw;
};

TEST_F(LetterTiles, ATileIsAnAreaShowingALabel) {
    EXPECT_EQ(engine::tileLetter(tile("A").get()), "A") << "first child with a label";
    EXPECT_EQ(engine::tileLetter(tile("b", /*ownLabel=*/true).get()), "b") << "own label, as written";
    EXPECT_EQ(engine::tileLetter(tile(" C\n", true).get()), "C") << "without blanks";
    EXPECT_EQ(engine::tileLetter(tile("  ").get()), "") << "a blank label shows nothing";

    // Each half of a tile is tried alone: a label without an area, then an area without a label.
    ObjectRef label = world().createObject("Label");
    label->addComponent<engine::TextLabel>().text = "D";
    EXPECT_EQ(engine::tileLetter(label.get()), "") << "no circle area: no tile";
    ObjectRef bare = world().createObject("Bare");
    bare->addComponent<engine::CircleArea>();
    EXPECT_EQ(engine::tileLetter(bare.get()), "") << "an area without a label";
}

TEST_F(LetterTiles, OnShowAreTheActiveTilesInHierarchyOrder) {
    ObjectRef wheel = world().createObject("Wheel");
    tile("A", false, wheel);
    tile("B", true);
    tile("H")->setActive(false);
    // The tile under this object is never switched off itself; it must be left out because its
    // parent is inactive.
    ObjectRef hiddenParent = world().createObject("Hidden");
    tile("I", false, hiddenParent);
    hiddenParent->setActive(false);
    world().destroy(tile("L"));  // still there until the frame ends, but leaving
    world().createObject("Label")->addComponent<engine::TextLabel>().text = "N";
    tile("C");
    EXPECT_EQ(namesOf(engine::tilesOnShow(world())), "TileA TileB TileC");
}

TEST_F(LetterTiles, EachLetterTakesTheFirstUnusedTileShowingIt) {
    // wheel: the tiles' letters in order; "~" before one marks a tile gone (destroyed a frame
    // ago), "!" one being destroyed. path: the indices of the tiles picked; missing: the
    // character no unused tile shows; letters: the usable tiles' letters as listed.
    const struct {
        const char* wheel;
        const char* word;
        // For "GOGD" on D O G G, the first G takes index 2, O takes 1, the second G must move on
        // to 3 because 2 is used, and D takes 0. Indices count gone tiles too, so "~C C" spells C
        // with index 1.
        std::vector<int> path;
        // Spelling stops at the first character without a tile and keeps the path so far: "CAB"
        // yields {0, 1} and "B", while "xat" yields no path although A and T are there.
        const char* missing;
        // Letters are listed in upper case, so a tile showing "a" appears as "A". Only ASCII
        // letters match across case; a multi-byte character needs the same bytes.
        const char* letters;
    } cases[] = {
        {"D O G G", "DOG", {0, 1, 2}, "", "D O G G"},
        {"D O G G", "GOGD", {2, 1, 3, 0}, "", "D O G G"},
        {"C a T A", "cAta", {0, 1, 2, 3}, "", "C A T A"},
        {"C A T", "CAB", {0, 1}, "B", "C A T"},
        {"C A T", "xat", {}, "x", "C A T"},
        {"C", "CC", {0}, "C", "C"},
        {"~C C", "C", {1}, "", "C"},
        {"!C C", "C", {1}, "", "C"},
        {"~C", "C", {}, "C", ""},
        {"\xC3\x84 B", "\xC3\x84" "b", {0, 1}, "", "\xC3\x84 B"},
        {"\xC3\x84", "\xC3\xA4", {}, "\xC3\xA4", "\xC3\x84"},
        {"C A", "", {}, "", "C A"},
        {"", "A", {}, "A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wheel) + " / " + c.word);
        ObjectRef root = world().createObject("Root");
        std::vector<ObjectRef> wheel;
        std::vector<ObjectRef> goneNext, leaving;
        std::istringstream in(c.wheel);
        for (std::string letter; in >> letter;) {
            // Extraction with >> never yields an empty string, so front() is valid; an empty wheel
            // simply skips the loop.
            const char mark = letter.front();
            if (mark == '~' || mark == '!') letter.erase(0, 1);
            wheel.push_back(tile(letter, false, root));
            if (mark == '~') goneNext.push_back(wheel.back());
            if (mark == '!') leaving.push_back(wheel.back());
        }
        // The step between the two loops makes the difference: "~" tiles are removed by it, while
        // "!" tiles are marked after it and still exist when the word is spelled.
        for (const ObjectRef& t : goneNext) world().destroy(t);
        hw.step();
        for (const ObjectRef& t : leaving) world().destroy(t);

        const engine::TileSpelling s = engine::spellOnTiles(wheel, c.word);
        std::vector<ObjectRef> expected;
        for (const int i : c.path) expected.push_back(wheel.at(static_cast<std::size_t>(i)));
        EXPECT_EQ(s.path, expected);
        EXPECT_EQ(s.missing, c.missing);
        // An empty word counts as spelled, with an empty path, since no character is missing.
        EXPECT_EQ(s.spelled(), std::string(c.missing).empty());
        std::string letters;
        for (const std::string& l : s.letters) letters += (letters.empty() ? "" : " ") + l;
        EXPECT_EQ(letters, c.letters);

        // Destroying the root takes its tiles along, and the step completes the removal before the
        // next row builds its wheel.
        world().destroy(root);
        hw.step();
    }
}

TEST(LetterText, CharactersSplitUtf8) {
    EXPECT_EQ(engine::utf8Characters("CAT"), (std::vector<std::string>{"C", "A", "T"}));
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \x84 escape.
    EXPECT_EQ(engine::utf8Characters("\xC3\x84" "B"), (std::vector<std::string>{"\xC3\x84", "B"}));
    EXPECT_TRUE(engine::utf8Characters("").empty());
}

}  // namespace
