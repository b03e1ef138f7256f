// The input switch and the connecting line's colour and clean-up.
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineDrawer.h"
#include "play/SwipeLine.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "play/WheelTile.h"

namespace {

void setButton(const engine::ObjectRef& object, bool on) {
    puzzle::partOf<engine::Button>(object.get("button object"), "Button").interactable = on;
}

// Red, green, blue, opacity on a 0 to 255 scale.
engine::Color lineColor(const std::string& name) {
    struct Rgba {
        float r, g, b, a;
    };
    Rgba c{255, 252, 156, 255};  // "yellow", and any name not listed
    if (name == "red") c = {250, 75, 75, 255};
    else if (name == "green") c = {68, 255, 65, 255};
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace

void PuzzleController::setInput(bool on) {
    for (const engine::ObjectRef& tile : session().wheelTiles) {
        // The session outlives the screen: only the tiles still standing are switched.
        engine::GameObject* t = tile.tryGet();
        if (t == nullptr) continue;
        puzzle::partOf<engine::CircleArea>(*t, "circle area").enabled = on;
        puzzle::partOf<engine::CircleArea>(t->child(1), "circle area").enabled = on;
    }
    for (const engine::ObjectRef& b : inputButtons) setButton(b, on);
    setButton(backBtn, on);
    setButton(hintBtn, on);
    setButton(shuffleBtn, on);
}

void PuzzleController::removeListener() { setInput(false); }

void PuzzleController::addListener() {
    // While a shuffle's wheelTiles still move, only their own landing turns input back on; once the
    // level is completed (the answer's delayed line clear comes after), it stays off.
    if (shuffleMovesLeft_ > 0 || isGameCompleted) return;
    setInput(true);
}

void PuzzleController::removeLineOnMouseMove() {
    if (session().swipedTiles.size() < 2) return;
    // The queue outlives the screen: a tile in it may have gone with it.
    const auto tileOf = [](const engine::ObjectRef& tile) -> WheelTile* {
        engine::GameObject* t = tile.tryGet();
        return t != nullptr ? t->getComponent<WheelTile>() : nullptr;
    };
    for (const engine::ObjectRef& tile : session().swipedTiles)
        if (WheelTile* s = tileOf(tile)) s->done = true;
    if (WheelTile* beforeLast = tileOf(session().swipedTiles.at(session().swipedTiles.size() - 2))) {
        beforeLast->done = false;
        beforeLast->first = false;
    }
}

void PuzzleController::finishSwipe(bool hideNotice) {
    if (!isDragging) {
        SwipeLine& line = session().swipeLine.get("PuzzleController.CLManager");
        line.finishLine();
        line.resetLine();
        session().swipedTiles.clear();
    }
    if (hideNotice) praisePanel.get("Appreciation").setActive(false);
    addListener();
}

void PuzzleController::clearAllLines() { finishSwipe(true); }

void PuzzleController::setLineColor(std::string str) {
    engine::MaterialRef material = world().resources().material("LineMat");
    material->color = lineColor(str);
    SwipeLine& line = session().swipeLine.get("PuzzleController.CLManager");
    puzzle::partOf<engine::LineDrawer>(line.gameObject(), "LineDrawer").material = material;
}

void PuzzleController::clearLine() {
    SwipeLine& line = session().swipeLine.get("PuzzleController.CLManager");
    line.finishLine();
    line.resetLine();
    callAfter(0.02f, "clearColor", [this] { clearColor(); });
}

void PuzzleController::clearColor() { setLineColor("yellow"); }
