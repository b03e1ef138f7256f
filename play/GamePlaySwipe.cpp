// The input switch and the connecting line's colour and clean-up.
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineDrawer.h"
#include "play/CLineManager.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"
#include "play/script.h"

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

void GamePlayController::setInput(bool on) {
    for (const engine::ObjectRef& tile : BlockArray) {
        // Class-level, as the queue: only the tiles still standing are switched.
        engine::GameObject* t = tile.tryGet();
        if (t == nullptr) continue;
        puzzle::partOf<engine::CircleArea>(*t, "circle area").enabled = on;
        puzzle::partOf<engine::CircleArea>(t->child(1), "circle area").enabled = on;
    }
    for (const engine::ObjectRef& b : RemoveListenerObects) setButton(b, on);
    setButton(backBtn, on);
    setButton(HintBtn, on);
    setButton(ShuffleBtn, on);
}

void GamePlayController::RemoveListener() { setInput(false); }

void GamePlayController::AddListener() {
    // While a shuffle's tiles still move, only their own landing turns input back on; once the
    // level is completed (the answer's delayed line clear comes after), it stays off.
    if (shuffleMovesLeft_ > 0 || isGameCompleted) return;
    setInput(true);
}

void GamePlayController::RemoveLineOnMouseMove() {
    if (PointsQueue.size() < 2) return;
    // The queue is class-level: a tile in it may have gone with its screen.
    const auto tileOf = [](const engine::ObjectRef& tile) -> script* {
        engine::GameObject* t = tile.tryGet();
        return t != nullptr ? t->getComponent<script>() : nullptr;
    };
    for (const engine::ObjectRef& tile : PointsQueue)
        if (script* s = tileOf(tile)) s->done = true;
    if (script* beforeLast = tileOf(PointsQueue.at(PointsQueue.size() - 2))) {
        beforeLast->done = false;
        beforeLast->first = false;
    }
}

void GamePlayController::finishSwipe(bool hideNotice) {
    if (!isDragging) {
        CLineManager& line = CLManager.get("GamePlayController.CLManager");
        line.CLineFinish();
        line.ResetCLine();
        PointsQueue.clear();
    }
    if (hideNotice) Appreciation.get("Appreciation").setActive(false);
    AddListener();
}

void GamePlayController::clearAllLines() { finishSwipe(true); }

void GamePlayController::SetLineColor(std::string str) {
    engine::MaterialRef material = world().resources().material("LineMat");
    material->color = lineColor(str);
    CLineManager& line = CLManager.get("GamePlayController.CLManager");
    puzzle::partOf<engine::LineDrawer>(line.gameObject(), "LineDrawer").material = material;
}

void GamePlayController::ClearLine() {
    CLineManager& line = CLManager.get("GamePlayController.CLManager");
    line.CLineFinish();
    line.ResetCLine();
    invoke("ClearColor", 0.02f);
}

void GamePlayController::ClearColor() { SetLineColor("yellow"); }
