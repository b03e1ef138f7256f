#include "app/StartLevel.h"

#include <cstdint>
#include <stdexcept>

#include "content/LevelFile.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "home/HomeParts.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"

namespace app {

namespace {

// The level into the level lists; false when the level file has no such level.
bool loadLevel(engine::World& world, engine::Resources& resources, const Options::Level& start) {
    return world.guard("--start-level", [&] {
        engine::GameObject& reader = world.createObject("StartLevelReader").get();
        reader.addComponent<LevelFile>().xmlFile = resources.text("levels");
        // The category is opened as the home screen opens one, so that the level's end
        // counts, advances and moves on within it.
        const std::int32_t cat = start.category;
        state::DayTallies::of(world).categoryNumber = cat;
        state::CategoryChoice::of(world).categoryNumber = cat;
        state::CategoryLevels& levels = state::CategoryLevels::of(world);
        levels.totalNo = LevelFile::getTotalLevels(world, cat);
        levels.unlockedLevel = UnlockLedger::unlockUpto(world.store(), cat, world.log());
        const std::int32_t level = start.level;
        if (level < 1 || level > levels.totalNo)
            throw std::out_of_range("category " + std::to_string(cat) + " has levels 1 to " +
                                    std::to_string(levels.totalNo) + ", not " +
                                    std::to_string(level));
        LevelFile::loadLevel(world, cat, level);
    });
}

}  // namespace

std::string openStartLevel(engine::World& world, engine::Resources& resources, const Options::Level& start,
                           const std::filesystem::path& levels) {
    const std::string option = "wordwheel: --start-level " + std::to_string(start.category) + " " +
                               std::to_string(start.level);
    if (!loadLevel(world, resources, start))
        return option + " is not a level of the level file (" + levels.string() + "); see --help";
    // Only a category the player may play: a locked one is bought first.
    bool open = false;
    world.guard("--start-level", [&] {
        open = home::categoryOpen(world, progress::readFlags(world.store(), progress::keys::UnlockedCategory.name),
                                  start.category);
    });
    if (!open)
        return option + ": category " + std::to_string(start.category) +
               " is locked in this progress; unlock it in the game first (or, for a test run, add "
               "--unlock-all); see --help";
    return {};
}

}  // namespace app
