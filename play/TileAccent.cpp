/*
 * Checks on each update whether the tile is in the session's swipedTiles, and starts a colour
 * tween only when that answer changes.
 */
#include "play/TileAccent.h"

#include <algorithm>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "play/PuzzleSession.h"

void TileAccent::start() {
    if (const auto* image = gameObject().getComponent<engine::Image>()) plain_ = image->color;
}

void TileAccent::update() {
    const auto& word = world().session<PuzzleSession>().swipedTiles;
    const bool chosen = std::find(word.begin(), word.end(), object()) != word.end();
    // Without the comparison with chosen_, each update would start another tween.
    if (chosen == chosen_ || gameObject().getComponent<engine::Image>() == nullptr) return;
    chosen_ = chosen;
    world().tweens().colour(object(), chosen ? accent : plain_, kSeconds);
}
