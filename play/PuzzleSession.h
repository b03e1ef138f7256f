#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"

class SwipeLine;

// The puzzle's state that outlives its screen, one per world (World::session<PuzzleSession>()):
// the level's answers still to find, the wheel's tiles and the swipe under way.
struct PuzzleSession {
    std::vector<std::string> answersLeft;       // answer words not yet found
    std::vector<engine::ObjectRef> wheelTiles;   // the tiles, "BLOCK_1" first
    std::vector<engine::ObjectRef> swipedTiles;  // tiles of the word being swiped
    std::vector<std::string> layoutSlots;        // slot numbers of the chosen layout
    engine::Ref<SwipeLine> swipeLine;
    bool startMove = false;    // a swipe that began on a tile accepts further tiles
    bool tileInputOn = false;  // presses and releases on tiles are accepted at all
};
