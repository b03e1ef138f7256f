/*
 * Builds a wheel of letter tiles and turns it by one place on request. findSlotMarkers must run
 * before makeTiles, which looks up each tile's place in slotMarkers. makeTiles leaves the tiles in
 * the session's wheelTiles, and shuffleTiles relies on the order of that list to find each tile's
 * neighbour. A shuffle switches swiping off first, and the landing moves switch it on again.
 */
#include "play/LetterWheel.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/Decimal.h"
#include "common/Split.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "platform/Random.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "play/SwipeLine.h"
#include "play/TileContactRelay.h"
#include "play/WheelTile.h"
#include "sound/SoundEffects.h"
#include "state/LoadedLevel.h"

namespace {
// The move and the spin both take this long, so a tile stops turning as it lands.
constexpr float kShuffleSeconds = 0.5f;
constexpr float kShuffleSpin = 1800.0f;  // five whole turns: a tile ends as it started
}  // namespace

engine::World& LetterWheel::world() const { return puzzle_.world(); }

void LetterWheel::findSlotMarkers() {
    slotMarkers.clear();
    totalPoints = static_cast<std::int32_t>(world().findAllWithTag("Points").size());
    // Markers are numbered from 1 without gaps, so B_n is stored at index n - 1.
    for (std::int32_t i = 1; i <= totalPoints; ++i)
        slotMarkers.push_back(world().find("B_" + std::to_string(i)));
}

void LetterWheel::makeTiles() {
    std::vector<std::string>& wheelLetters = puzzle_.loadedLevel().wheelLetters;
    const std::size_t n = wheelLetters.size();
    const std::vector<std::string>* layouts = n == 3   ? &layouts3
                                              : n == 4 ? &layouts4
                                              : n == 5 ? &layouts5
                                              : n == 6 ? &layouts6
                                                       : nullptr;
    // Checked before any tile is made: a wheel of another size has no layout to stand on.
    if (layouts == nullptr)
        throw std::out_of_range("the wheel holds 3 to 6 letters; this level has " +
                                std::to_string(n));
    const auto count = static_cast<std::int32_t>(layouts->size());
    puzzle_.session().layoutSlots = common::splitAt(layouts->at(static_cast<std::size_t>(world().random().range(0, count))), '_');
    // This shuffles the loaded level's own list in place, so the new order outlives this call. The
    // layout's slot order stays as written.
    shuffleLetters(wheelLetters);

    for (std::size_t k = 1; k <= n; ++k) {
        const engine::ObjectRef ref = world().instantiate(puzzle_.tilePrefab, puzzle_.tileParent);
        engine::GameObject& tile = ref.get("tile");
        tile.setName("BLOCK_" + std::to_string(k));
        const std::int32_t slot = common::parseDecimal(puzzle_.session().layoutSlots.at(k - 1), "wheel slot number");
        const std::string marker = "slot marker B_" + std::to_string(slot);
        // With layout "7_8_2", BLOCK_1 stands on B_7 (index 6), BLOCK_2 on B_8 and BLOCK_3 on B_2.
        tile.setPosition(slotMarkers.at(static_cast<std::size_t>(slot) - 1).get(marker).position());
        puzzle::labelOf(tile).text = puzzle::upper(wheelLetters.at(k - 1));
        // The order of the prefab's children matters: child 0 must carry the Canvas, and child 1
        // gets the contact relay.
        auto& canvas = puzzle::partOf<engine::Canvas>(tile.child(0), "Canvas");
        canvas.overrideSorting = true;
        canvas.sortingLayer = "TopMost";
        world().addComponent<WheelTile>(tile);
        world().addComponent<TileContactRelay>(tile.child(1));
    }

    puzzle_.session().wheelTiles.clear();
    SwipeLine& line = puzzle_.session().swipeLine.get("PuzzleSession.swipeLine");
    line.buttons.clear();
    for (std::size_t k = 1; k <= n; ++k) {
        const engine::ObjectRef tile = world().find("BLOCK_" + std::to_string(k));
        puzzle_.session().wheelTiles.push_back(tile);
        line.buttons.push_back(tile);
    }
}

void LetterWheel::shuffleLetters(std::vector<std::string>& letters) {
    if (letters.size() < 2) return;
    platform::Random& random = world().random();
    const auto size = static_cast<std::int32_t>(letters.size());
    // Each position swaps with itself or a later one. With 4 letters, i = 0 draws from 0 to 3 and
    // i = 2 from 2 to 3; the last letter has no choice left. The upper bound of range must be
    // exclusive, or at(j) could run past the end.
    for (std::int32_t i = 0; i < size - 1; ++i) {
        const std::int32_t j = random.range(i, size);
        std::swap(letters.at(static_cast<std::size_t>(i)), letters.at(static_cast<std::size_t>(j)));
    }
}

void LetterWheel::shuffleTiles() {
    puzzle_.swipe().removeListener();
    SoundEffects::playEffect(world(), "Shuffle");
    // Every target is a tile's place at the press, taken before any tile moves.
    std::vector<engine::Vec3> places;
    places.reserve(puzzle_.session().wheelTiles.size());
    for (const engine::ObjectRef& tile : puzzle_.session().wheelTiles) places.push_back(tile.get("tile").position());
    for (std::size_t i = 0; i < puzzle_.session().wheelTiles.size(); ++i) {
        // With three tiles, tile 0 takes the place of tile 2, tile 1 that of tile 0, and tile 2
        // that of tile 1. The list keeps its order, so the next press turns the wheel the same
        // way.
        const engine::Vec3 target = places.at(i == 0 ? places.size() - 1 : i - 1);
        moveTile(puzzle_.session().wheelTiles.at(i), target);
    }
    // No tile, no move to bring input back.
    if (puzzle_.session().wheelTiles.empty()) puzzle_.swipe().addListener();
}

void LetterWheel::moveTile(engine::ObjectRef tile, engine::Vec3 to) {
    ++shuffleMovesLeft_;
    const engine::Ref<PuzzleController> self = puzzle_.refAs<PuzzleController>();
    world().tweens().move(tile, to, kShuffleSeconds).onComplete([self] {
        if (PuzzleController* c = self.tryGet()) {
            // Counted down before addListener, so shuffling() is already false in that call when
            // the last tile lands.
            --c->wheel().shuffleMovesLeft_;
            c->swipe().addListener();
        }
    });
    world().tweens().rotateAdd(tile, kShuffleSpin, kShuffleSeconds);
}
