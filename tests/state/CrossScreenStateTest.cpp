/*
 * Checks that resetGameState returns the class-level fields shared between screens to their
 * program start values. One list of expectations runs twice, before anything is changed and after
 * the reset, and in between the test moves the fields away from those values. A newly shared field
 * is covered only once it is added to that list and changed in the middle part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ReadXML.h"
#include "game/GameState.h"
#include "home/btnLogic.h"
#include "home/cat_selection.h"
#include "levels/LVL_manager.h"
#include "levels/levelSelectionHandler.h"
#include "play/GamePlayController.h"
#include "progress/ExperienceHandler.h"
#include "sound/SFXController.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

// The EXPECT macros carry on after a mismatch, so one run reports each field that differs.
void expectProgramStartValues() {
    EXPECT_EQ(btnLogic::cat_no, 1);
    EXPECT_EQ(cat_selection::cat_no, 0);
    EXPECT_EQ(LVL_manager::lvl_no, 0);
    EXPECT_EQ(levelSelectionHandler::totalNo, 20);
    EXPECT_EQ(levelSelectionHandler::unlockedLevel, 10);
    EXPECT_EQ(btnLogic::Level, 0);
    EXPECT_EQ(btnLogic::ExtraWord, 0);
    EXPECT_EQ(btnLogic::progress, 0);
    EXPECT_EQ(btnLogic::Inteligence, 0);
    EXPECT_EQ(btnLogic::claimedStatus, (Strings{"false", "false", "false", "false", "false"}));
    EXPECT_EQ(btnLogic::AdCount, 0);
    EXPECT_EQ(GamePlayController::WordsSplitArray, (Strings{"C", "A", "T"}));
    EXPECT_TRUE(GamePlayController::gridMatrix.empty());
    EXPECT_TRUE(GamePlayController::ansPos.empty());
    EXPECT_TRUE(GamePlayController::extraWords.empty());
    EXPECT_TRUE(GamePlayController::WordsArray.empty());
    EXPECT_TRUE(ReadXML::data.empty());
    EXPECT_TRUE(ReadXML::WORDSPLITARRAY.empty() && ReadXML::GRIDWORDS.empty() &&
                ReadXML::ANSPOS.empty() && ReadXML::EXTRA.empty());
    EXPECT_FALSE(btnLogic::instance);
    EXPECT_FALSE(ReadXML::instance);
    EXPECT_FALSE(GamePlayController::Instance);
    EXPECT_FALSE(ExperienceHandler::Instance);
    EXPECT_FALSE(SFXController::instance);
    EXPECT_FALSE(SFXController::audioSource);
    EXPECT_FALSE(SFXController::ClickSound);
}

TEST(CrossScreenState, ResetGivesBackEveryProgramStartValue) {
    // Building the world resets the class-level fields, so the first check does not depend on
    // tests run earlier in the same process.
    testing_support::HeadlessWorld hw;
    expectProgramStartValues();

    engine::GameObject& o = *hw.world().createObject("Everything");
    o.addComponent<btnLogic>();
    o.addComponent<GamePlayController>();
    o.addComponent<ExperienceHandler>();
    o.addComponent<SFXController>();
    ReadXML& reader = o.addComponent<ReadXML>();
    // The file is assigned before the frame is stepped, so it is in place when the start hooks
    // run.
    reader.xmlFile = std::make_shared<engine::TextAsset>(engine::TextAsset{
        "levels", "<LoadData><Cat_2><DATA><LVL_3 WORDSPLITARRAY='A,B' GRIDWORDS='A B' ANSPOS='AB#g1,g2' "
                  "EXTRA='BA'/></DATA></Cat_2></LoadData>"});
    hw.step();
    // Picks Cat_2 and LVL_3 from the text above; 'A,B' becomes the split letters {"A", "B"}
    // checked below.
    ReadXML::loadLevel(2, 3);
    btnLogic::cat_no = 4;
    cat_selection::cat_no = 4;
    levelSelectionHandler::totalNo = 50;
    levelSelectionHandler::unlockedLevel = 7;
    btnLogic::Level = btnLogic::ExtraWord = btnLogic::progress = btnLogic::Inteligence = 3;
    btnLogic::claimedStatus = {"true", ""};
    btnLogic::AdCount = 2;
    GamePlayController::WordsArray = {"AB"};
    // Proves that the state really moved; without this the final check could pass with a reset
    // that does nothing.
    EXPECT_EQ(LVL_manager::lvl_no, 3);
    EXPECT_EQ(GamePlayController::WordsSplitArray, (Strings{"A", "B"}));
    EXPECT_TRUE(btnLogic::instance && ReadXML::instance && GamePlayController::Instance &&
                ExperienceHandler::Instance && SFXController::instance);

    // The world and its objects are still alive here, so the instance references must be emptied
    // by the reset itself.
    resetGameState();
    expectProgramStartValues();
}

}  // namespace
