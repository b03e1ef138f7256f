/*
 * Finds out before the first screen whether the three screen designs exist and the level file
 * parses with at least one level in category 1. The designs are looked at first, and the first
 * problem found is returned as a sentence for the player; an empty string lets the start go on.
 */
#include "app/GameFilesCheck.h"

#include <stdexcept>

#include "content/LevelFile.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/LogText.h"
#include "shared/ScreenNames.h"

namespace app {

std::string checkGameFiles(engine::World& world, engine::Resources& resources, const Options& options,
                           const std::filesystem::path& assets, const std::filesystem::path& levels) {
    if (options.screen != screens::kHome && !options.startLevel) return {};
    for (const char* screen : {screens::kHome, screens::kLevels, screens::kPuzzle}) {
        const std::filesystem::path design = assets / "screens" / (std::string(screen) + ".xml");
        std::error_code ec;
        // With the error code, a path that can't be queried counts as missing instead of throwing.
        if (!std::filesystem::is_regular_file(design, ec))
            return "The screen design " + platform::printable(design.string()) +
                   " is missing: the game can't be played without it. Reinstall the game, or check --assets.";
    }
    std::string problem;
    // The inner catch turns a parse failure into the returned text before the exception can leave
    // the callback.
    world.guard("the level file", [&] {
        try {
            engine::GameObject& reader = world.createObject("LevelFileCheck").get();
            reader.addComponent<LevelFile>().xmlFile = resources.text("levels");
            // Parsed once: the screens' readers use the same parse.
            if (LevelFile::getTotalLevels(world, 1) < 1) throw std::runtime_error("it has no levels in category 1 (Cat_1)");
        } catch (const std::exception& e) {
            problem = "The level file " + platform::printable(levels.string()) + " could not be loaded: " +
                      platform::printable(e.what());
        }
    });
    return problem;
}

}  // namespace app
