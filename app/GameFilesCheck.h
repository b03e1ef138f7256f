#pragma once
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace app {

// Why the level file or a design of the game's screens can't be used, or "". Checked before
// the first screen: broken, the game says so on screen rather than playing a home screen
// whose categories lead nowhere. Only the shipped game's screens: a design of its own
// (--screen, another --assets) is checked as it loads.
std::string checkGameFiles(engine::World& world, engine::Resources& resources, const Options& options,
                           const std::filesystem::path& assets, const std::filesystem::path& levels);

}  // namespace app
