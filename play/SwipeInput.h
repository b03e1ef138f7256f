#pragma once
#include <string>

namespace engine {
class World;
}

class PuzzleController;

// The puzzle's input switch (the tiles' touch areas and the screen's buttons together) and
// the connecting line's colour and clean-up after a swipe.
class SwipeInput {
public:
    explicit SwipeInput(PuzzleController& puzzle) : puzzle_(puzzle) {}

    void removeListener();
    // Input back on, unless a shuffle's tiles still move or the level is completed.
    void addListener();
    // Locks every swiped tile but the one before the last, which the finger may go back to.
    void removeLineOnMouseMove();
    // The swipe's end: the line and the queue go (unless a finger is down), the notice hides,
    // input comes back.
    void clearAllLines();
    // clearAllLines with a choice: the extra-word notice stays up for its own hide.
    void finishSwipe(bool hideNotice);
    // "red", "green", or yellow for any other name.
    void setLineColor(const std::string& name);
    void clearLine();
    void clearColor();

private:
    void setInput(bool on);
    engine::World& world() const;

    PuzzleController& puzzle_;
};
