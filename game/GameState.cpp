#include "game/GameState.h"

void resetGameState() {}
