#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Input;
class World;
}  // namespace engine

// A player's finger spelling words on the puzzle's wheel, for every test that swipes.
namespace testing_support {

// A bare letter tile for a test world: a circle area showing the letter on its own label, or
// on that of its second child (after one without a label, as the lookup must skip it).
engine::ObjectRef letterTile(engine::World& world, const std::string& name, const std::string& letter,
                             bool ownLabel = false, engine::ObjectRef parent = {});

// The tiles of `wheel` a finger passes over to spell the word, as engine::spellOnTiles picks
// them (each tile once, either case); none when some letter has no unused tile.
std::optional<std::vector<engine::ObjectRef>> tilesSpelling(
    const std::vector<engine::ObjectRef>& wheel, const std::string& word);

// Presses finger 0 at the first point, glides to each next one in `steps` equal moves, and
// lifts it; `frame` runs one frame after the press, after every move and after the lift.
void swipeThrough(engine::Input& input, const std::vector<engine::Vec2>& points,
                  const std::function<void()>& frame, int steps = 4);

}  // namespace testing_support
