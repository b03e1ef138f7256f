#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class World;
struct DrawList;
}  // namespace engine
namespace sdl {
class PointerSink;
}

namespace app {

// Playing by keyboard, on the desktop and in the browser. Typed letters spell a word on the
// wheel: a finger of the keyboard's own goes down on the first letter's tile and swipes on to
// each next one, as a player's would, so the game judges it as any swipe. Enter lifts the
// finger (the word is submitted), Backspace swipes back to the letter before. Tab and
// Shift+Tab move a focus ring through the buttons a tap would reach, in reading order; Enter
// or Space taps the focused one. Escape stays the back key. What the player needs to hear
// (the screen, the focused button, the word, its verdict, a dialog) goes to `say`.
class KeyboardPlay {
public:
    enum class Key { Enter, Space, Backspace, Tab, ShiftTab };
    // The keyboard's finger: apart from the mouse's (0) and touches' (from 1).
    static constexpr int kFinger = 64;
    // Moves from one tile to the next, one a frame (as a script's swipe).
    static constexpr int kStepsPerTile = 4;

    KeyboardPlay(engine::World& world, sdl::PointerSink& input, std::function<void(const std::string&)> say);

    // A letter typed (A to Z, either case). False when no tile could take it.
    bool letter(char typed);
    // True when the key was used.
    bool key(Key k);
    // A touch or click: the ring goes until Tab brings it back.
    void pointerUsed();
    // Before the world's step: the frame's share of the swipe, and what changed to be said.
    void beforeStep();
    // The focus ring over the frame, when it shows.
    void appendTo(engine::DrawList& list, const engine::Camera& camera) const;

    // The buttons Tab goes through now, in order.
    std::vector<engine::ObjectRef> focusable() const;
    // What a button is called: the texts shown inside it (up to three), else its object's name
    // as words.
    static std::string buttonName(const engine::GameObject& button);
    engine::ObjectRef focused() const { return focused_; }
    const std::string& typed() const { return word_; }

private:
    engine::Vec2 tilePoint(const engine::ObjectRef& tile) const;
    engine::Vec2 buttonPoint(const engine::GameObject& button) const;
    void moveBetween(engine::Vec2 from, engine::Vec2 to);
    void clearWord();
    void watchScreen();

    engine::World& world_;
    sdl::PointerSink& input_;
    std::function<void(const std::string&)> say_;
    std::vector<engine::ObjectRef> path_;  // the word's tiles so far
    std::string word_;
    std::deque<engine::Vec2> moves_;       // the finger's moves still to come, one a frame
    bool releaseAfterMoves_ = false;
    bool fingerDown_ = false;
    bool tapPending_ = false;              // a focused button's tap lifts next frame
    engine::ObjectRef focused_;
    bool ringShown_ = false;
    // What was said of: the word waiting for its verdict, the screen, the notices.
    std::string submitted_;
    double submittedAt_ = 0;
    std::string screen_;
    std::vector<std::string> shownPanels_;
    std::string notice_;
};

}  // namespace app
