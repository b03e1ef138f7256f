#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class World;
}

// The motion of a found word, drawing only: the rules write the letters into their cells at
// once; here each letter is drawn flying there from where the word was made (its wheel tile,
// or a hint button), staggered, its cell's own letter drawn only once it lands, the cell
// popping then. When a level is finished, its whole grid celebrates: a wave over the cells,
// corner to corner, and a burst of stars. Nothing that input or the rules read moves.
class FoundWordMotion {
public:
    static constexpr float kFlightSeconds = 0.32f;
    static constexpr float kStagger = 0.06f;
    static constexpr float kPopSeconds = 0.22f;
    static constexpr float kPopFrom = 0.6f;
    static constexpr float kWaveStep = 0.045f;  // between one diagonal of cells and the next
    static constexpr float kWaveSeconds = 0.3f;
    static constexpr float kBurstSeconds = 0.7f;

    // One letter on its way: the cell it lands in, where it starts (world units) and its drawn
    // size there as a share of its size in the cell.
    struct Letter {
        engine::ObjectRef cell;
        engine::Vec3 from;
        float fromScale = 1;
    };

    explicit FoundWordMotion(engine::World& world) : world_(world) {}

    // Flies the letters, the k-th after k staggers; the first to land plays `landingSound`
    // (an effect's name, or none). Returns the engine time at which the last lands (now,
    // with none).
    double fly(const std::vector<Letter>& letters, const std::string& landingSound = {});
    // Pops a cell in place after `delay` seconds (a letter that was there already).
    void pop(const engine::ObjectRef& cell, float delay);
    // The finished grid's wave over `cells` and a burst of stars from their middle, from now.
    // Returns how long it takes: celebrationSeconds(cells).
    float celebrate(const std::vector<engine::ObjectRef>& cells);
    static float celebrationSeconds(const std::vector<engine::ObjectRef>& cells);

private:
    engine::World& world_;
};
