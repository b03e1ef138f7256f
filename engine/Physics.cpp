#include "engine/Physics.h"
// placeholder: replaced by the trigger implementation
namespace engine {
Vec2 CircleArea::worldCenter() const { return {}; }
float CircleArea::worldRadius() const { return radius; }
bool CircleArea::participating() const { return false; }
void Physics::step() {}
ObjectRef Physics::overlapPoint(Vec2) const { return {}; }
}  // namespace engine
