#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class World;
}

class PuzzleController;

// The puzzle's letter wheel: the tiles made on the slot markers of a layout chosen for the
// level's letter count, and the shuffle that turns the wheel by one place.
class LetterWheel {
public:
    explicit LetterWheel(PuzzleController& puzzle) : puzzle_(puzzle) {}

    // The layouts for each wheel size: slot marker numbers, one per tile.
    std::vector<std::string> layouts3{"1_5_6", "7_8_2"};
    std::vector<std::string> layouts4{"1_2_3_4"};
    std::vector<std::string> layouts5{"1_9_10_11_12"};
    std::vector<std::string> layouts6{"1_2_14_13_15_16"};
    std::vector<engine::ObjectRef> slotMarkers;  // slot markers "B_1", "B_2", ...
    std::int32_t totalPoints = 0;

    // The design's slot markers, "B_1" on, as many as there are objects tagged "Points".
    void findSlotMarkers();
    // Tiles "BLOCK_1" on for the level's letters, shuffled, on a layout's slots; the session
    // and the connecting line list them.
    void makeTiles();
    void shuffleLetters(std::vector<std::string>& letters);
    // Every tile moves to the place of the one before it, spinning; input is off meanwhile.
    void shuffleTiles();
    // Tile moves of a shuffle are still under way; input stays off until the last one lands.
    bool shuffling() const { return shuffleMovesLeft_ > 0; }

private:
    void moveTile(engine::ObjectRef tile, engine::Vec3 to);
    engine::World& world() const;

    PuzzleController& puzzle_;
    int shuffleMovesLeft_ = 0;
};
