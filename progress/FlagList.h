#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class Log;
class Store;
}  // namespace platform

// The "#"-separated lists of "true"/"false" flags ("UnlockedCategory", "TodaysAchievement").
// Reading splits at every "#" and keeps the empty parts; writing puts a "#" after every part,
// the empty ones included, so each rewrite grows the tail by one "#". Readers only look at
// the leading positions, so the tail changes nothing.
namespace progress {

std::vector<std::string> splitFlags(const std::string& text);
std::string joinFlags(const std::vector<std::string>& parts);

// Flag i is set when part i is exactly "true". Throws std::out_of_range past the last part.
bool flagSet(const std::vector<std::string>& parts, std::size_t i);

// The list without the empty parts at its end, each flag followed by "#": a list written
// this way keeps its length at every rewrite ("true#false#" stays "true#false#").
std::string joinFlagsKeepingLength(std::vector<std::string> parts);

std::vector<std::string> readFlags(const platform::Store& store, const char* key);

// Repairs a damaged flag list under key (a part among the first `count` that is neither
// "true" nor "false", or a text in the tail after them): such a part reads as `damagedAs`,
// a tail part as empty. Writes the repaired list and saves, with one log line naming what
// it found; a sound list, a short one or a missing key are left as they are.
void healFlags(platform::Store& store, const char* key, std::size_t count, const char* damagedAs,
               platform::Log& log);
// Stores joinFlags(parts) under key and saves.
void writeFlags(platform::Store& store, const char* key, const std::vector<std::string>& parts);

}  // namespace progress
