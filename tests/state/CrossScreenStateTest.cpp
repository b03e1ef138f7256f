#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "game/GameState.h"
#include "home/HomeController.h"
#include "home/CategoryOpener.h"
#include "levels/LevelOpener.h"
#include "levels/LevelSelection.h"
#include "play/PuzzleController.h"
#include "progress/ExperienceCounter.h"
#include "sound/SoundEffects.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

void expectProgramStartValues() {
    EXPECT_EQ(HomeController::cat_no, 1);
    EXPECT_EQ(CategoryOpener::cat_no, 0);
    EXPECT_EQ(LevelOpener::lvl_no, 0);
    EXPECT_EQ(LevelSelection::totalNo, 20);
    EXPECT_EQ(LevelSelection::unlockedLevel, 10);
    EXPECT_EQ(HomeController::Level, 0);
    EXPECT_EQ(HomeController::ExtraWord, 0);
    EXPECT_EQ(HomeController::progress, 0);
    EXPECT_EQ(HomeController::Inteligence, 0);
    EXPECT_EQ(HomeController::claimedStatus, (Strings{"false", "false", "false", "false", "false"}));
    EXPECT_EQ(HomeController::AdCount, 0);
    EXPECT_EQ(PuzzleController::WordsSplitArray, (Strings{"C", "A", "T"}));
    EXPECT_TRUE(PuzzleController::gridMatrix.empty());
    EXPECT_TRUE(PuzzleController::ansPos.empty());
    EXPECT_TRUE(PuzzleController::extraWords.empty());
    EXPECT_TRUE(PuzzleController::WordsArray.empty());
    EXPECT_TRUE(LevelFile::data.empty());
    EXPECT_TRUE(LevelFile::WORDSPLITARRAY.empty() && LevelFile::GRIDWORDS.empty() &&
                LevelFile::ANSPOS.empty() && LevelFile::EXTRA.empty());
    EXPECT_FALSE(HomeController::instance);
    EXPECT_FALSE(LevelFile::instance);
    EXPECT_FALSE(PuzzleController::Instance);
    EXPECT_FALSE(ExperienceCounter::Instance);
    EXPECT_FALSE(SoundEffects::instance);
    EXPECT_FALSE(SoundEffects::audioSource);
    EXPECT_FALSE(SoundEffects::ClickSound);
}

TEST(CrossScreenState, ResetGivesBackEveryProgramStartValue) {
    testing_support::HeadlessWorld hw;
    expectProgramStartValues();

    engine::GameObject& o = *hw.world().createObject("Everything");
    o.addComponent<HomeController>();
    o.addComponent<PuzzleController>();
    o.addComponent<ExperienceCounter>();
    o.addComponent<SoundEffects>();
    LevelFile& reader = o.addComponent<LevelFile>();
    reader.xmlFile = std::make_shared<engine::TextAsset>(engine::TextAsset{
        "levels", "<LoadData><Cat_2><DATA><LVL_3 WORDSPLITARRAY='A,B' GRIDWORDS='A B' ANSPOS='AB#g1,g2' "
                  "EXTRA='BA'/></DATA></Cat_2></LoadData>"});
    hw.step();
    LevelFile::loadLevel(2, 3);
    HomeController::cat_no = 4;
    CategoryOpener::cat_no = 4;
    LevelSelection::totalNo = 50;
    LevelSelection::unlockedLevel = 7;
    HomeController::Level = HomeController::ExtraWord = HomeController::progress = HomeController::Inteligence = 3;
    HomeController::claimedStatus = {"true", ""};
    HomeController::AdCount = 2;
    PuzzleController::WordsArray = {"AB"};
    EXPECT_EQ(LevelOpener::lvl_no, 3);
    EXPECT_EQ(PuzzleController::WordsSplitArray, (Strings{"A", "B"}));
    EXPECT_TRUE(HomeController::instance && LevelFile::instance && PuzzleController::Instance &&
                ExperienceCounter::Instance && SoundEffects::instance);

    resetGameState();
    expectProgramStartValues();
}

}  // namespace
