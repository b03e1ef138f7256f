// The puzzle screen's start-up and the reset before the player leaves the level.
#include <string>

#include "content/CategoryNames.h"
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
    // the level is not built, so no tile of it is left in the session's lists when the
    // screen goes at the end of this frame.
    if (leaving_) return;
    isGameCompleted = false;
    const auto backgroundCount = static_cast<std::int32_t>(backgrounds.size());
    bg.get("bg").picture = backgrounds.at(static_cast<std::size_t>(world().random().range(0, backgroundCount)));
    praisePanel.get("Appreciation").setActive(false);
    notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(false);
    session().tileInputOn = true;
    isProgressCompleted = false;
    isDragging = false;

    engine::GameObject& workspace = puzzle::named(world(), "CLine_WorkSpace");
    session().swipeLine = puzzle::partOf<SwipeLine>(workspace, "SwipeLine").refAs<SwipeLine>();
    auto& drawer = puzzle::partOf<engine::LineDrawer>(workspace, "LineDrawer");
    drawer.material = world().resources().material("LineMat");
    drawer.sortingLayer = "ClineP";
    drawer.sortingOrder = 10;

    slotMarkers.clear();
    session().swipedTiles.clear();
    setLevel();
    getAnswersFromXML();
    setLvlNo();
    getSingleHint();
    // For the home screen's Continue.
    if (!state::DailyChoice::playing && state::CategoryChoice::categoryNumber >= 1)
        progress::recordLastCategory(world().store(), state::CategoryChoice::categoryNumber);
}

void PuzzleController::setLevel() {
    currentText.get("currentText").text.clear();
    session().tileInputOn = true;
    session().startMove = false;
    setAllValues();
}

void PuzzleController::setAllValues() {
    totalPoints = static_cast<std::int32_t>(world().findAllWithTag("Points").size());
    for (std::int32_t i = 1; i <= totalPoints; ++i)
        slotMarkers.push_back(world().find("B_" + std::to_string(i)));
    makeTiles();
    setGrid();
}

void PuzzleController::getAnswersFromXML() {
    session().answersLeft.clear();
    for (const std::string& entry : ansPos) session().answersLeft.push_back(puzzle::answerWord(entry));
}

void PuzzleController::setLvlNo() {
    levelTxt.get("levelTxt").text = state::DailyChoice::playing
                                         ? std::string("Daily puzzle")
                                         : levelTitle(state::CategoryChoice::categoryNumber, state::LevelChoice::levelNumber);
}

std::string PuzzleController::levelTitle(std::int32_t category, std::int32_t level) {
    // The category names the level, as the home screen names its card ("Word Baby · 3");
    // before any category was opened the level counts in the first one.
    const std::int32_t cat = category == 0 ? 1 : category;
    const std::string number = std::to_string(level);
    if (cat < 1 || cat > static_cast<std::int32_t>(kCategoryNames.size())) return "Level " + number;
    return std::string(kCategoryNames.at(static_cast<std::size_t>(cat - 1))) + " \u00B7 " + number;
}

void PuzzleController::resetData() {
    session().wheelTiles.clear();
    // A swipe under way when the level is left: its wheelTiles go with the screen.
    session().swipedTiles.clear();
    session().layoutSlots.clear();
}

void PuzzleController::resetPuzzleData() {
    while (!session().wheelTiles.empty()) {
        const engine::ObjectRef tile = session().wheelTiles.front();
        if (engine::GameObject* t = tile.tryGet()) {
            t->setActive(false);
            t->world().destroy(tile);
        }
        session().wheelTiles.erase(session().wheelTiles.begin());
    }
    session().layoutSlots.clear();
    wheelLetters.clear();
    session().tileInputOn = true;
}

void PuzzleController::clearLevel() {
    ansPos.clear();
    gridMatrix.clear();
    session().answersLeft.clear();
    extraWords.clear();
    doneWordsArray.clear();
    doneExtraWords.clear();
    session().wheelTiles.clear();
    wheelLetters = {"C", "A", "T"};
    session().layoutSlots.clear();
}

void PuzzleController::resetWholeGame() {
    removeLineOnMouseMove();
    removeListener();
    resetData();
    resetPuzzleData();
    clearLevel();
}
