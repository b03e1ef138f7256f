// The puzzle screen's start-up and the reset before the player leaves the level.
#include <string>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "platform/Random.h"
#include "play/SwipeLine.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "progress/LastCategory.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "state/LevelChoice.h"

void PuzzleController::start() {
    // Left before its start ran (a click queued as the screen came reaches the buttons first):
    // the level is not built, so no tile of it is left in the class-level lists when the
    // screen goes at the end of this frame.
    if (leaving_) return;
    isGameCompleted = false;
    const auto backgrounds = static_cast<std::int32_t>(AllBgs.size());
    bg.get("bg").picture = AllBgs.at(static_cast<std::size_t>(world().random().range(0, backgrounds)));
    Appreciation.get("Appreciation").setActive(false);
    EnoughCoinPanel.get("EnoughCoinPanel").setActive(false);
    MouseEvents = true;
    isProgressCompleted = false;
    isDragging = false;

    engine::GameObject& workspace = puzzle::named(world(), "CLine_WorkSpace");
    CLManager = puzzle::partOf<SwipeLine>(workspace, "SwipeLine").refAs<SwipeLine>();
    auto& drawer = puzzle::partOf<engine::LineDrawer>(workspace, "LineDrawer");
    drawer.material = world().resources().material("LineMat");
    drawer.sortingLayer = "ClineP";
    drawer.sortingOrder = 10;

    PointsArray.clear();
    PointsQueue.clear();
    setLevel();
    getAnswersFromXML();
    setLvlNo();
    getSingleHint();
    // For the home screen's Continue.
    if (!state::DailyChoice::playing && state::CategoryChoice::cat_no >= 1)
        progress::recordLastCategory(world().store(), state::CategoryChoice::cat_no);
}

void PuzzleController::setLevel() {
    currentText.get("currentText").text.clear();
    MouseEvents = true;
    startMove = false;
    SetAllValue();
}

void PuzzleController::SetAllValue() {
    totalPoints = static_cast<std::int32_t>(world().findAllWithTag("Points").size());
    for (std::int32_t i = 1; i <= totalPoints; ++i)
        PointsArray.push_back(world().find("B_" + std::to_string(i)));
    SetBlocks();
    setGrid();
}

void PuzzleController::getAnswersFromXML() {
    WordsArray.clear();
    for (const std::string& entry : ansPos) WordsArray.push_back(puzzle::answerWord(entry));
}

void PuzzleController::setLvlNo() {
    levelTxt.get("levelTxt").text = "Level " + std::to_string(state::LevelChoice::lvl_no);
}

void PuzzleController::ResetData() {
    BlockArray.clear();
    // A swipe under way when the level is left: its tiles go with the screen.
    PointsQueue.clear();
    L1.clear();
}

void PuzzleController::ResetDataMainGamePlay() {
    while (!BlockArray.empty()) {
        const engine::ObjectRef tile = BlockArray.front();
        if (engine::GameObject* t = tile.tryGet()) {
            t->setActive(false);
            t->world().destroy(tile);
        }
        BlockArray.erase(BlockArray.begin());
    }
    L1.clear();
    WordsSplitArray.clear();
    MouseEvents = true;
}

void PuzzleController::RemoveAllStuff() {
    ansPos.clear();
    gridMatrix.clear();
    WordsArray.clear();
    extraWords.clear();
    doneWordsArray.clear();
    doneExtraWords.clear();
    BlockArray.clear();
    WordsSplitArray = {"C", "A", "T"};
    L1.clear();
}

void PuzzleController::ResetWholeGame() {
    RemoveLineOnMouseMove();
    RemoveListener();
    ResetData();
    ResetDataMainGamePlay();
    RemoveAllStuff();
}
