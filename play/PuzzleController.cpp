#include "play/PuzzleController.h"

#include <string>

#include "content/CategoryNames.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "platform/Random.h"
#include "play/FoundWordMotion.h"
#include "play/PuzzleParts.h"
#include "play/SwipeLine.h"
#include "progress/LastCategory.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"

void PuzzleController::onCreated() { of(world()) = refAs<PuzzleController>(); }

engine::Ref<PuzzleController>& PuzzleController::of(engine::World& world) { return world.live<PuzzleController>(); }

PuzzleSession& PuzzleController::session() const { return world().session<PuzzleSession>(); }

state::LoadedLevel& PuzzleController::loadedLevel() const { return state::LoadedLevel::of(world()); }

void PuzzleController::start() {
    // Left before its start ran (a click queued as the screen came reaches the buttons first):
    // the level is not built, so no tile of it is left in the session's lists when the
    // screen goes at the end of this frame.
    if (levelEnd_.leaving()) return;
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

    session().swipedTiles.clear();
    // Hidden from the start, so their picture is made with the screen's.
    FoundWordMotion::prepareBurst(world());
    currentText.get("currentText").text.clear();
    session().startMove = false;
    wheel_.findSlotMarkers();
    wheel_.makeTiles();
    grid_.setGrid();
    loadAnswers();
    setLevelTitle();
    hints_.getSingleHint();
    // For the home screen's Continue.
    if (!state::DailyChoice::of(world()).playing && state::CategoryChoice::of(world()).categoryNumber >= 1)
        progress::recordLastCategory(world().store(), state::CategoryChoice::of(world()).categoryNumber);
}

// Nothing to do on a still window: the screen can rest.
void PuzzleController::update() { grid_.refitIfMoved(); }

void PuzzleController::loadAnswers() {
    session().answersLeft.clear();
    for (const std::string& entry : loadedLevel().ansPos) session().answersLeft.push_back(puzzle::answerWord(entry));
}

void PuzzleController::setLevelTitle() {
    levelTxt.get("levelTxt").text = state::DailyChoice::of(world()).playing
                                         ? std::string("Daily puzzle")
                                         : levelTitle(state::CategoryChoice::of(world()).categoryNumber, state::LevelChoice::of(world()).levelNumber);
}

std::string PuzzleController::levelTitle(std::int32_t category, std::int32_t level) {
    // The category names the level, as the home screen names its card ("Word Baby · 3");
    // before any category was opened the level counts in the first one. The number is held
    // to the name's last word by no-break spaces, so a long name wraps inside itself and
    // never leaves the number alone on the second line.
    const std::int32_t cat = category == 0 ? 1 : category;
    const std::string number = std::to_string(level);
    if (cat < 1 || cat > static_cast<std::int32_t>(kCategoryNames.size())) return "Level " + number;
    return std::string(kCategoryNames.at(static_cast<std::size_t>(cat - 1))) + "\u00A0\u00B7\u00A0" + number;
}

void PuzzleController::forgetTiles() {
    session().wheelTiles.clear();
    // A swipe under way when the level is left: its tiles go with the screen.
    session().swipedTiles.clear();
    session().layoutSlots.clear();
}

void PuzzleController::destroyTiles() {
    std::vector<engine::ObjectRef>& tiles = session().wheelTiles;
    while (!tiles.empty()) {
        const engine::ObjectRef tile = tiles.front();
        if (engine::GameObject* t = tile.tryGet()) {
            t->setActive(false);
            t->world().destroy(tile);
        }
        tiles.erase(tiles.begin());
    }
    session().layoutSlots.clear();
    loadedLevel().wheelLetters.clear();
    session().tileInputOn = true;
}

void PuzzleController::clearLevel() {
    loadedLevel().ansPos.clear();
    loadedLevel().gridMatrix.clear();
    session().answersLeft.clear();
    loadedLevel().extraWords.clear();
    doneWordsArray.clear();
    doneExtraWords.clear();
    session().wheelTiles.clear();
    loadedLevel().wheelLetters = {"C", "A", "T"};
    session().layoutSlots.clear();
}

void PuzzleController::resetWholeGame() {
    swipe_.removeLineOnMouseMove();
    swipe_.removeListener();
    forgetTiles();
    destroyTiles();
    clearLevel();
}
