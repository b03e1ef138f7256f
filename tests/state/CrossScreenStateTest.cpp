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
    EXPECT_EQ(HomeController::categoryNumber, 1);
    EXPECT_EQ(CategoryOpener::categoryNumber, 0);
    EXPECT_EQ(LevelOpener::levelNumber, 0);
    EXPECT_EQ(LevelSelection::totalNo, 20);
    EXPECT_EQ(LevelSelection::unlockedLevel, 10);
    EXPECT_EQ(HomeController::levelsToday, 0);
    EXPECT_EQ(HomeController::extraWordsToday, 0);
    EXPECT_EQ(HomeController::progress, 0);
    EXPECT_EQ(HomeController::intelligenceToday, 0);
    EXPECT_EQ(HomeController::claimedStatus, (Strings{"false", "false", "false", "false", "false"}));
    EXPECT_EQ(HomeController::levelsSinceAd, 0);
    EXPECT_EQ(PuzzleController::wheelLetters, (Strings{"C", "A", "T"}));
    EXPECT_TRUE(PuzzleController::gridMatrix.empty());
    EXPECT_TRUE(PuzzleController::ansPos.empty());
    EXPECT_TRUE(PuzzleController::extraWords.empty());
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
    LevelFile::loadLevel(hw.world(), 2, 3);
    HomeController::categoryNumber = 4;
    CategoryOpener::categoryNumber = 4;
    LevelSelection::totalNo = 50;
    LevelSelection::unlockedLevel = 7;
    HomeController::levelsToday = HomeController::extraWordsToday = HomeController::progress = HomeController::intelligenceToday = 3;
    HomeController::claimedStatus = {"true", ""};
    HomeController::levelsSinceAd = 2;
    hw.world().session<PuzzleSession>().answersLeft = {"AB"};
    EXPECT_EQ(LevelOpener::levelNumber, 3);
    EXPECT_EQ(PuzzleController::wheelLetters, (Strings{"A", "B"}));
    EXPECT_TRUE(hw.world().live<HomeController>() && hw.world().live<LevelFile>() && PuzzleController::of(hw.world()) &&
                hw.world().live<ExperienceCounter>() && hw.world().live<SoundEffects>());

    resetGameState();
    expectProgramStartValues();
    // The experience counter, the sound player, the home controller, the puzzle's state and
    // the level reader are the world's own: a new world starts without them.
    testing_support::HeadlessWorld fresh;
    EXPECT_FALSE(fresh.world().live<ExperienceCounter>());
    EXPECT_FALSE(fresh.world().live<SoundEffects>());
    EXPECT_FALSE(fresh.world().live<HomeController>());
    EXPECT_FALSE(PuzzleController::of(fresh.world()));
    EXPECT_TRUE(fresh.world().session<PuzzleSession>().answersLeft.empty());
    EXPECT_FALSE(fresh.world().live<LevelFile>());
    const LevelFile::LastRead& last = LevelFile::lastRead(fresh.world());
    EXPECT_TRUE(last.data.empty() && last.rawLetters.empty() && last.rawGrid.empty() &&
                last.rawAnswers.empty() && last.rawExtras.empty());
}

}  // namespace
