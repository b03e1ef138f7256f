#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class PuzzleController;

// The puzzle's crossword grid: the cells the level uses, their fit to the room between the
// top bar and the swiped word, the slide-in, and the reveal of an answer's letters with its
// motion.
class CrosswordGrid {
public:
    explicit CrosswordGrid(PuzzleController& puzzle) : puzzle_(puzzle) {}

    std::vector<engine::ObjectRef> allVisibleGrids;  // the cells this level uses

    // Shows the level's cells empty, hides the rest, fits the grid and slides it in.
    void setGrid();
    // Scales and places the grid holder so that the used cells fill the free room (drawing and
    // taps follow). Run when the level starts and again whenever the window's shape changes;
    // a slide-in under way then ends on the new place.
    void fitGridToRoom();
    // Refits the grid when the window's shape, or the room a shown banner takes at its
    // bottom, has changed since the last fit.
    void refitIfMoved();
    // Every used cell shows a letter (a level with no used cell counts as full).
    bool isFull() const;

    // Writes the answer's letters into its cells (its first entry in the level's list).
    void findWordInGrid(const std::string& answer, bool multi);
    void tweenGrid(const std::string& cells, const std::string& word, std::int32_t index);
    // A cell whose letter was bought looks so until its word is found.
    void markHinted(engine::GameObject& cell);

    // ---- the found word's motion (drawing only; FoundWordMotion)
    // Where the next revealed word's letters fly from: the k-th letter from the k-th place
    // (the last place for the rest), drawn at `fontSize` world units there. Taken by the next
    // reveal; none: the cells only pop.
    void flyNextWordFrom(std::vector<engine::Vec3> places, float fontSize, std::string landingSound = {});
    // Letters of the cells that were empty before the reveal fly; the others pop.
    void revealMotion(const std::vector<engine::ObjectRef>& cells, const std::vector<bool>& wereEmpty);
    // The engine time the last letter flying lands; the finished grid celebrates after it.
    double lettersLandAt() const { return lettersLandAt_; }

private:
    // A found cell's and a bought letter's pictures, on a hidden child of the first cell, so
    // that they are made with the screen's pictures, at the cells' size, before the first
    // word is found.
    void prepareCellLooks();
    // Draws the swiped word and the praise in the middle of the band between the grid's bottom
    // (world units) and the wheel; `unit`: world units per design pixel.
    void centreWordInBand(float gridBottom, float unit);
    void slideIn(engine::ObjectRef holder);
    engine::World& world() const;

    // What the grid was last fitted for: the camera's view of the window (with the room a
    // banner takes at its bottom), and the holder's place then (anything moving the holder, as
    // the slide-in does, is off it by its own part).
    struct GridView {
        engine::Vec2 visibleMin, visibleMax, viewport;
        float pixelsPerUnit = 0;
        float bottomInset = 0;  // banner and bottom safe band
        float safeTop = 0;
        friend bool operator==(const GridView&, const GridView&) = default;
    };
    GridView gridView() const;

    PuzzleController& puzzle_;
    std::optional<GridView> gridFittedFor_;
    engine::Vec2 gridPlace_{};
    std::vector<engine::Vec3> flightFrom_;
    float flightFontSize_ = 0;
    std::string flightSound_;
    double lettersLandAt_ = 0;
};
