/*
 * Switches on the upright flag at creation, keeping the other looks.
 */
#include "engine/ui/Upright.h"

#include "engine/GameObject.h"

namespace engine {

void Upright::onCreated() {
    Look look = gameObject().look();
    look.upright = true;
    gameObject().setLook(look);
}

}  // namespace engine
