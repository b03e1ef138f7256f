#pragma once
#include "engine/Component.h"

namespace engine {

// Keeps its object drawn upright (see Look::upright): a tile's letter stays readable while
// the tile spins. Drawing only; the object's transform turns with its parents as before.
class Upright : public Component {
public:
    void onCreated() override;
};

}  // namespace engine
