#include "play/CLineHitArea.h"

#include "engine/World.h"
#include "play/CLineManager.h"
#include "play/PuzzleParts.h"

void CLineHitArea::start() {
    // Line points are made under "CLine_WorkSpace": try the parent before a whole-screen search.
    const engine::GameObject* parent = gameObject().parent().tryGet();
    const engine::GameObject& workspace = parent != nullptr && parent->name() == "CLine_WorkSpace"
                                              ? *parent
                                              : puzzle::named(world(), "CLine_WorkSpace");
    clinemanager = puzzle::partOf<CLineManager>(workspace, "CLineManager").refAs<CLineManager>();
}
