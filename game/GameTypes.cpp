#include "game/GameTypes.h"

#include "engine/Registry.h"

void registerGameTypes(engine::Registry&) {}
