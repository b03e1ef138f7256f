#pragma once

union SDL_Event;

namespace app {

class KeyboardPlay;

// Hands a key press to the keyboard's play (see KeyboardPlay): its letters, Enter, Space,
// Backspace, Tab and Shift+Tab. False when it is no such key, or a chord with Ctrl, Alt or
// the system key: the key is then the game's as any other.
bool playKey(KeyboardPlay& keyboard, const SDL_Event& keyDown);

}  // namespace app
