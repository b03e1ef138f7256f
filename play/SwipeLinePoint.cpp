#include "play/SwipeLinePoint.h"

#include "engine/World.h"
#include "play/SwipeLine.h"
#include "play/PuzzleParts.h"

void SwipeLinePoint::start() {
    // Line points are made under "CLine_WorkSpace": try the parent before a whole-screen search.
    const engine::GameObject* parent = gameObject().parent().tryGet();
    const engine::GameObject& workspace = parent != nullptr && parent->name() == "CLine_WorkSpace"
                                              ? *parent
                                              : puzzle::named(world(), "CLine_WorkSpace");
    line = puzzle::partOf<SwipeLine>(workspace, "SwipeLine").refAs<SwipeLine>();
}
