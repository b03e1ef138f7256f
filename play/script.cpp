#include "play/script.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "play/CLineManager.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"
#include "sound/SFXController.h"

namespace {

GamePlayController& controller() {
    return GamePlayController::Instance.get("GamePlayController.Instance");
}

CLineManager& line() { return GamePlayController::CLManager.get("GamePlayController.CLManager"); }

script& tileOf(const engine::ObjectRef& tile) {
    return puzzle::partOf<script>(tile.get("tile"), "tile component");
}

}  // namespace

const std::string& script::letter() const { return puzzle::labelOf(gameObject()).text; }

void script::onPointerDown(const engine::PointerEvent&) {
    engine::Input& input = world().input();
    if (input.touchCount() > 1 || !GamePlayController::MouseEvents) return;
    GamePlayController& c = controller();
    // A new press first ends what is left of the previous swipe: after a found answer input
    // comes back before the delayed line clear, and that line must not join the new word.
    c.isDragging = false;
    c.clearAllLines();
    c.isDragging = true;
    c.HideNotification();
    first = false;
    GamePlayController::startMove = false;
    c.SetLineColor("yellow");

    const engine::Vec2 finger = world().camera().screenToWorld(input.pointerPosition()).xy();
    if (!world().physics().overlapPoint(finger)) return;
    if (input.touchCount() > 1 || gameObject().name().find("BLOCK_") == std::string::npos) return;

    c.currentText.get("currentText").text = letter();
    line().SetCLineFPoint(gameObject().position());
    first = true;
    GamePlayController::startMove = true;
    ++DoneCount;
    GamePlayController::PointsQueue.push_back(object());
}

void script::onTriggerEnter(engine::GameObject& other) {
    if (other.tag() != "ClineP" || done || first || !GamePlayController::startMove) return;
    GamePlayController& c = controller();
    ++DoneCount;
    if (DoneCount == 1) {
        done = true;
        line().SetCLinePoint(gameObject().position());
        SFXController::PlaySound("WordMaking");
        c.currentText.get("currentText").text += letter();
        GamePlayController::PointsQueue.push_back(object());
        c.RemoveLineOnMouseMove();
        return;
    }
    const auto& queue = GamePlayController::PointsQueue;
    if (queue.size() >= 2 && queue.at(queue.size() - 2) == object()) stepBack();
}

void script::stepBack() {
    GamePlayController& c = controller();
    auto& queue = GamePlayController::PointsQueue;
    script& last = tileOf(queue.back());
    // Take off exactly the letter the last tile added.
    std::string& text = c.currentText.get("currentText").text;
    text.erase(text.size() - std::min(text.size(), last.letter().size()));
    last.done = false;
    last.first = false;
    last.DoneCount = 0;
    line().takeBackLatestPoint();
    queue.pop_back();
    c.RemoveLineOnMouseMove();
    if (queue.size() == 1) {
        script& only = tileOf(queue.front());
        only.done = true;
        only.first = true;
    }
}

void script::onPointerUp(const engine::PointerEvent&) {
    // The lifted finger no longer counts among the touches; it still touched in this frame.
    const int touches = world().input().touchCount() + 1;
    if (touches > 1 || !GamePlayController::MouseEvents) return;
    GamePlayController& c = controller();
    const bool swiped = GamePlayController::startMove;
    c.isDragging = false;
    first = false;
    GamePlayController::startMove = false;
    for (const engine::ObjectRef& tile : GamePlayController::BlockArray) {
        const engine::GameObject* o = tile.tryGet();
        if (script* s = o != nullptr ? o->getComponent<script>() : nullptr) {
            s->done = false;
            s->DoneCount = 0;
        }
    }
    line().CLineFinish();
    // A press that started no word leaves nothing to judge (the label may still hold the
    // last word, which must not be judged again).
    if (!swiped) return;
    c.WordChecking(c.currentText.get("currentText").text);
}
