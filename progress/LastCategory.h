#pragma once
#include <cstdint>

namespace platform {
class Log;
class Store;
}  // namespace platform

namespace progress {

// The category played last, under "LastCategory", for the home screen's Continue.
// A value that names no open category (damaged, or a category locked again by a damaged
// flag list) reads as category 1 and is written back, with one log line.
std::int32_t lastCategory(platform::Store& store, std::int32_t categoryCount, platform::Log& log);
// Stores category and saves, when it is not the one stored already.
void recordLastCategory(platform::Store& store, std::int32_t category);

}  // namespace progress
