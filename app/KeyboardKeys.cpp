/*
 * Sorts key presses into letters and named keys for the keyboard's play, and tells the caller
 * whether the press was used up.
 */
#include "app/KeyboardKeys.h"

#include <SDL.h>

#include "app/KeyboardPlay.h"

namespace app {

bool playKey(KeyboardPlay& keyboard, const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool chord = (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    if (chord) return false;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // A held letter is typed once, yet its repeats still return true, so they don't reach the
        // game as other keys.
        if (e.key.repeat == 0) keyboard.letter(static_cast<char>('A' + (sym - SDLK_a)));
        return true;
    }
    using Key = KeyboardPlay::Key;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return e.key.repeat == 0 && keyboard.key(Key::Enter);
        case SDLK_SPACE: return e.key.repeat == 0 && keyboard.key(Key::Space);
        case SDLK_BACKSPACE: return keyboard.key(Key::Backspace);
        case SDLK_TAB: return keyboard.key((e.key.keysym.mod & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab);
        default: return false;
    }
}

}  // namespace app
