#pragma once
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace app {

// --start-level: loads the level as the level selection does (a reader loads it, its
// category opened as the home screen opens one) so that the puzzle screen can come first.
// "" when it is loaded; else the log's line saying why not (not a level of the level file
// at `levels`, or a locked category).
std::string openStartLevel(engine::World& world, engine::Resources& resources, const Options::Level& start,
                           const std::filesystem::path& levels);

}  // namespace app
