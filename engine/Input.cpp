#include "engine/Input.h"
// placeholder: replaced by the input routing implementation
namespace engine {
void Input::pointerDown(int, Vec2) {}
void Input::pointerMove(int, Vec2) {}
void Input::pointerUp(int) {}
void Input::backKey() {}
int Input::touchCount() const { return 0; }
void Input::dispatch() {}
}  // namespace engine
