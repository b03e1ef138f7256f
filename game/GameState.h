#pragma once

// Puts every class-level field of the game back to its program-start value: each folder's
// own reset, from the folder list in GameTypes.cpp. GameWorld calls it when it is made and
// when it goes.
void resetGameState();
