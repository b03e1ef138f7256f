/*
 * Hands a child's contact to the parent's script, which counts it in DoneCount like its own.
 */
#include "play/TileContactRelay.h"

#include "engine/World.h"
#include "play/script.h"

void TileContactRelay::onTriggerEnter(engine::GameObject& other) {
    engine::GameObject* tile = gameObject().parent().tryGet();
    if (tile == nullptr) return;
    if (script* s = tile->getComponent<script>()) s->onTriggerEnter(other);
}
