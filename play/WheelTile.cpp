#include "play/WheelTile.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "play/SwipeLine.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "sound/SoundEffects.h"

namespace {

PuzzleController& controller(engine::World& world) {
    return PuzzleController::of(world).get("PuzzleController");
}

PuzzleSession& session(engine::World& world) { return world.session<PuzzleSession>(); }

SwipeLine& line(engine::World& world) { return session(world).swipeLine.get("PuzzleSession.swipeLine"); }

WheelTile& tileOf(const engine::ObjectRef& tile) {
    return puzzle::partOf<WheelTile>(tile.get("tile"), "tile component");
}

}  // namespace

const std::string& WheelTile::letter() const { return puzzle::labelOf(gameObject()).text; }

void WheelTile::onPointerDown(const engine::PointerEvent&) {
    engine::Input& input = world().input();
    if (input.touchCount() > 1 || !session(world()).tileInputOn) return;
    PuzzleController& c = controller(world());
    // A new press first ends what is left of the previous swipe: after a found answer input
    // comes back before the delayed line clear, and that line must not join the new word.
    c.isDragging = false;
    c.swipe().clearAllLines();
    c.isDragging = true;
    c.words().hideNotification();
    first = false;
    session(world()).startMove = false;
    c.swipe().setLineColor("yellow");

    const engine::Vec2 finger = world().camera().screenToWorld(input.pointerPosition()).xy();
    if (!world().physics().overlapPoint(finger)) return;
    if (input.touchCount() > 1 || gameObject().name().find("BLOCK_") == std::string::npos) return;

    c.currentText.get("currentText").text = letter();
    line(world()).setFirstPoint(gameObject().position());
    first = true;
    session(world()).startMove = true;
    ++contactCount;
    session(world()).swipedTiles.push_back(object());
    SoundEffects::playSwipeNote(world(), 1);
}

void WheelTile::onTriggerEnter(engine::GameObject& other) {
    if (other.tag() != "ClineP" || done || first || !session(world()).startMove) return;
    PuzzleController& c = controller(world());
    ++contactCount;
    if (contactCount == 1) {
        done = true;
        line(world()).setPoint(gameObject().position());
        c.currentText.get("currentText").text += letter();
        session(world()).swipedTiles.push_back(object());
        // The tick of a tile joining the word is a note that rises with its place in it.
        SoundEffects::playSwipeNote(world(), session(world()).swipedTiles.size());
        c.swipe().removeLineOnMouseMove();
        return;
    }
    const auto& queue = session(world()).swipedTiles;
    if (queue.size() >= 2 && queue.at(queue.size() - 2) == object()) stepBack();
}

void WheelTile::stepBack() {
    PuzzleController& c = controller(world());
    auto& queue = session(world()).swipedTiles;
    WheelTile& last = tileOf(queue.back());
    // Take off exactly the letter the last tile added.
    std::string& text = c.currentText.get("currentText").text;
    text.erase(text.size() - std::min(text.size(), last.letter().size()));
    last.done = false;
    last.first = false;
    last.contactCount = 0;
    line(world()).takeBackLatestPoint();
    queue.pop_back();
    c.swipe().removeLineOnMouseMove();
    if (queue.size() == 1) {
        WheelTile& only = tileOf(queue.front());
        only.done = true;
        only.first = true;
    }
}

void WheelTile::onPointerUp(const engine::PointerEvent&) {
    // The lifted finger no longer counts among the touches; it still touched in this frame.
    const int touches = world().input().touchCount() + 1;
    if (touches > 1 || !session(world()).tileInputOn) return;
    PuzzleController& c = controller(world());
    const bool swiped = session(world()).startMove;
    c.isDragging = false;
    first = false;
    session(world()).startMove = false;
    for (const engine::ObjectRef& tile : session(world()).wheelTiles) {
        const engine::GameObject* o = tile.tryGet();
        if (WheelTile* s = o != nullptr ? o->getComponent<WheelTile>() : nullptr) {
            s->done = false;
            s->contactCount = 0;
        }
    }
    line(world()).finishLine();
    // A press that started no word leaves nothing to judge (the label may still hold the
    // last word, which must not be judged again).
    if (!swiped) return;
    c.words().checkWord(c.currentText.get("currentText").text);
}
