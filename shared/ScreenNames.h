#pragma once

// Every screen the game loads, by the name of its design (assets/screens/<name>.xml). Names
// are case-sensitive: one that differs only in case loads nothing on a case-sensitive file
// system. All code names screens through this catalogue, never through a literal.
namespace screens {

inline constexpr const char* kHome = "HomeScreen";
inline constexpr const char* kLevels = "levels";  // the level selection
inline constexpr const char* kPuzzle = "MainGamePlay";

}  // namespace screens
