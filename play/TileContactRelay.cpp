/*
 * Looks up the parent tile at each contact; without a parent or its WheelTile, the contact is
 * dropped.
 */
#include "play/TileContactRelay.h"

#include "engine/World.h"
#include "play/WheelTile.h"

void TileContactRelay::onTriggerEnter(engine::GameObject& other) {
    engine::GameObject* tile = gameObject().parent().tryGet();
    if (tile == nullptr) return;
    if (WheelTile* s = tile->getComponent<WheelTile>()) s->onTriggerEnter(other);
}
