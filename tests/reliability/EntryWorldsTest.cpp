#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "fuzz/FuzzEntries.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

// A level file of one level, its letters those given.
std::string oneLevel(int cat, int lvl, const std::string& letters) {
    const std::string c = std::to_string(cat);
    return "<LoadData><Cat_" + c + "><DATA TOTAL='30' CategoryName='Cat " + c + "' Category_Name='Cat " + c +
           "'><LVL_" + std::to_string(lvl) + " WORDSPLITARRAY='" + letters +
           "' GRIDWORDS='A B' ANSPOS='AB#g1,g2' EXTRA='BA'/></DATA></Cat_" + c + "></LoadData>";
}

// The level reader's fuzzing entry keeps one world for the whole run, beside the worlds of
// the other entries and of the tests: their making and ending leave its reader alone, and its
// loads reach no other world.
TEST(EntryWorlds, TheLevelReaderEntrysWorldOverlapsNoOther) {
    testing_support::HeadlessWorld hw;
    hw.world().createObject("Reader")->addComponent<LevelFile>().xmlFile =
        std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", oneLevel(1, 1, "X,Y,Z")});
    LevelFile::loadLevel(hw.world(), 1, 1);

    const std::string input = oneLevel(1, 2, "A,B");
    fuzzing::levelReader(input);
    fuzzing::puzzleLevel(oneLevel(1, 1, "A,B"));  // a world made and gone beside it
    fuzzing::levelReader(oneLevel(1, 4, "C,D"));

    EXPECT_EQ(state::LoadedLevel::of(hw.world()).wheelLetters, (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, 1);
    EXPECT_EQ(LevelFile::lastRead(hw.world()).rawLetters, Strings{"X,Y,Z"});
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 1), 30) << "this world's reader still answers";
}

}  // namespace
