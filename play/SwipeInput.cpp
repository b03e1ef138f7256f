#include "play/SwipeInput.h"

#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineDrawer.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "play/SwipeLine.h"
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

SwipeLine& lineOf(PuzzleSession& session) { return session.swipeLine.get("PuzzleSession.swipeLine"); }

}  // namespace

engine::World& SwipeInput::world() const { return puzzle_.world(); }

void SwipeInput::setInput(bool on) {
    for (const engine::ObjectRef& tile : puzzle_.session().wheelTiles) {
        // The session outlives the screen: only the tiles still standing are switched.
        engine::GameObject* t = tile.tryGet();
        if (t == nullptr) continue;
        puzzle::partOf<engine::CircleArea>(*t, "circle area").enabled = on;
        puzzle::partOf<engine::CircleArea>(t->child(1), "circle area").enabled = on;
    }
    for (const engine::ObjectRef& b : puzzle_.inputButtons) setButton(b, on);
    setButton(puzzle_.backBtn, on);
    setButton(puzzle_.hintBtn, on);
    setButton(puzzle_.shuffleBtn, on);
}

void SwipeInput::removeListener() { setInput(false); }

void SwipeInput::addListener() {
    // While a shuffle's tiles still move, only their own landing turns input back on; once the
    // level is completed (the answer's delayed line clear comes after), it stays off.
    if (puzzle_.wheel().shuffling() || puzzle_.isGameCompleted) return;
    setInput(true);
}

void SwipeInput::removeLineOnMouseMove() {
    const std::vector<engine::ObjectRef>& queue = puzzle_.session().swipedTiles;
    if (queue.size() < 2) return;
    // The queue outlives the screen: a tile in it may have gone with it.
    const auto tileOf = [](const engine::ObjectRef& tile) -> WheelTile* {
        engine::GameObject* t = tile.tryGet();
        return t != nullptr ? t->getComponent<WheelTile>() : nullptr;
    };
    for (const engine::ObjectRef& tile : queue)
        if (WheelTile* s = tileOf(tile)) s->done = true;
    if (WheelTile* beforeLast = tileOf(queue.at(queue.size() - 2))) {
        beforeLast->done = false;
        beforeLast->first = false;
    }
}

void SwipeInput::finishSwipe(bool hideNotice) {
    if (!puzzle_.isDragging) {
        SwipeLine& line = lineOf(puzzle_.session());
        line.finishLine();
        line.resetLine();
        puzzle_.session().swipedTiles.clear();
    }
    if (hideNotice) puzzle_.praisePanel.get("Appreciation").setActive(false);
    addListener();
}

void SwipeInput::clearAllLines() { finishSwipe(true); }

void SwipeInput::setLineColor(const std::string& name) {
    engine::MaterialRef material = world().resources().material("LineMat");
    material->color = lineColor(name);
    SwipeLine& line = lineOf(puzzle_.session());
    puzzle::partOf<engine::LineDrawer>(line.gameObject(), "LineDrawer").material = material;
}

void SwipeInput::clearLine() {
    SwipeLine& line = lineOf(puzzle_.session());
    line.finishLine();
    line.resetLine();
    puzzle_.callAfter(0.02f, "clearColor", [this] { clearColor(); });
}

void SwipeInput::clearColor() { setLineColor("yellow"); }
