#pragma once
#include "tools/soundgen/LoopTrack.h"

namespace soundgen {

// The game's background music, resource "music": a calm loop of sixteen bars at 72 beats a
// minute (about 53 s) in C major. Soft pad chords change every two bars over a round bass,
// a light plucked melody with a quiet echo plays over them, and a small room joins it all.
// It comes back to its first chord at the end, so it loops without a seam.
LoopTrack makeMusic();

}  // namespace soundgen
