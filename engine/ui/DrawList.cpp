#include "engine/ui/DrawList.h"
// placeholder: replaced by the draw list builder
namespace engine {
DrawList buildDrawList(World&) { return {}; }
SortKey sortKeyOf(const GameObject&) { return {}; }
}  // namespace engine
