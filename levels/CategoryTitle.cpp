#include "levels/CategoryTitle.h"

#include "content/LevelFile.h"
#include "state/CategoryChoice.h"

void CategoryTitle::start() {
    // Category 0 means none opened yet in this run, which the level buttons play as 1.
    const std::int32_t cat = state::CategoryChoice::of(world()).categoryNumber == 0 ? 1 : state::CategoryChoice::of(world()).categoryNumber;
    if (auto name = LevelFile::of(world()).getCategoryName(cat))
        label.get("CategoryTitle.label").text = *name;
}
