/*
 * Makes letter tiles, finds the tiles that spell a word, and moves finger 0 through a list of
 * points. Frames are run by the caller's function, so the swipe works with any world that owns the
 * input.
 */
#include "tests/support/LetterSwipe.h"

#include <utility>

#include "engine/Input.h"
#include "engine/LetterTiles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"

namespace testing_support {

engine::ObjectRef letterTile(engine::World& world, const std::string& name, const std::string& letter,
                             bool ownLabel, engine::ObjectRef parent) {
    engine::ObjectRef o = world.createObject(name, parent);
    o->addComponent<engine::CircleArea>().radius = 0.4f;
    if (ownLabel) {
        o->addComponent<engine::TextLabel>().text = letter;
    } else {
        world.createObject("Shadow", o);
        world.createObject("Letter", o)->addComponent<engine::TextLabel>().text = letter;
    }
    return o;
}

std::optional<std::vector<engine::ObjectRef>> tilesSpelling(
    const std::vector<engine::ObjectRef>& wheel, const std::string& word) {
    engine::TileSpelling spelling = engine::spellOnTiles(wheel, word);
    if (!spelling.spelled()) return std::nullopt;
    // The path is a member of a local, which a plain return would copy, hence the move.
    return std::move(spelling.path);
}

void swipeThrough(engine::Input& input, const std::vector<engine::Vec2>& points,
                  const std::function<void()>& frame, int steps) {
    // Without points there is no press and no frame; three points with 4 steps give 1 + 8 + 1 = 10
    // frames.
    if (points.empty()) return;
    engine::Vec2 finger = points.front();
    input.pointerDown(0, finger);
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The start of the stretch stays fixed while the finger moves, which keeps the moves
        // equal: from x 0 to 4 in 4 steps gives 1, 2, 3, 4.
        const engine::Vec2 from = finger;
        for (int s = 1; s <= steps; ++s) {
            finger = from + (points[i] - from) * (static_cast<float>(s) / static_cast<float>(steps));
            input.pointerMove(0, finger);
            frame();
        }
    }
    input.pointerUp(0);
    frame();
}

}  // namespace testing_support
