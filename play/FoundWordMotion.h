#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class GameObject;
class World;
}

// The motion of a found word, drawing only: the rules write the letters into their cells at
// once; here each letter is drawn flying there from where the word was made (its wheel tile,
// or a hint button), staggered, its cell's own letter drawn only once it lands, the cell
// popping then. Each flies on a small tile of its own, the wheel's tile in its accent, so it
// reads over whatever it crosses. When a level is finished, its whole grid celebrates: a wave
// over the cells, corner to corner, and a burst of stars over everything, the level's panel
// included. Nothing that input or the rules read moves.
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

    // What a flying letter is drawn on: the wheel's tile picture and letter at their drawn sizes
    // there (design pixels), so that a flight makes no picture or text the wheel has not made.
    struct Tile {
        engine::PictureRef picture;
        engine::Vec2 size;
        float fontSize = 0;
        engine::Color face{1, 1, 1, 1};
        engine::Color letter{0, 0, 0, 1};
    };
    // The tile a letter flies on, read from a wheel tile (its picture, accent and letter);
    // none when it has no picture or letter.
    static std::optional<Tile> tileOf(const engine::GameObject& wheelTile);
    // A flying tile at most this share of the wheel's, and landing this share of its cell.
    static constexpr float kMostTileScale = 0.8f;
    static constexpr float kLandingShareOfCell = 0.86f;

    explicit FoundWordMotion(engine::World& world, std::optional<Tile> tile = std::nullopt)
        : world_(world), tile_(std::move(tile)) {}

    // The burst's stars, made hidden with the screen so that their picture is prepared with the
    // screen's (a celebration's frames make none); celebrate() shows them.
    static void prepareBurst(engine::World& world);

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
    // Ends the wave where it is: each cell still swelling goes back to rest over `seconds`
    // and those still to swell stay at rest (the burst flies on).
    void settle(const std::vector<engine::ObjectRef>& cells, float seconds);

private:
    engine::World& world_;
    std::optional<Tile> tile_;
};
