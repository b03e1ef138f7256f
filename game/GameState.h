#pragma once

// Puts every class-level field of the game back to its program-start value.
// Tests call it before each case; the game itself never needs to.
void resetGameState();
