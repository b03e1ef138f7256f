#pragma once

// Program-start values of every cross-screen field (state/ has no component types).
void resetCrossScreenState();
