/*
 * Each update searches the panel's tree and shows the badge if an active claim button turns up,
 * stopping at the first.
 */
#include "home/QuestBadge.h"

#include <functional>

#include "engine/World.h"

void QuestBadge::update() {
    engine::GameObject* p = panel.tryGet();
    engine::GameObject* b = badge.tryGet();
    if (p == nullptr || b == nullptr) return;
    bool waiting = false;
    const engine::World& w = world();
    const std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        for (engine::ObjectId id : o.childIds()) {
            if (waiting) return;
            const engine::GameObject* c = w.tryGet(id);
            if (c == nullptr) continue;
            // Only the button's own flag counts, so an active claim button inside a hidden panel
            // still lights the badge.
            if (c->name() == "ClaimBtn" && c->activeSelf()) waiting = true;
            else visit(*c);
        }
    };
    visit(*p);
    if (b->activeSelf() != waiting) b->setActive(waiting);
}
