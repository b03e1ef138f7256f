/*
 * Turns the home screen's loosely typed data into checked values: children by position, flags from
 * a list of texts, numbers from text. openCategory builds on the unlock ledger and level file to
 * fill the world's level state, load a level and switch screens. Categories count from 1, flag and
 * child positions from 0.
 */
#include "home/HomeParts.h"

#include <limits>
#include <stdexcept>

#include "common/Decimal.h"
#include "content/LevelFile.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "shared/ScreenNames.h"
#include "state/CategoryLevels.h"
#include "state/LevelChoice.h"

namespace home {

engine::GameObject& childOf(const engine::ObjectRef& object, std::size_t i, std::string_view what) {
    return object.get(what).child(i);
}

engine::TextLabel& labelOf(const engine::ObjectRef& object, std::size_t i, std::string_view what) {
    return partOf<engine::TextLabel>(childOf(object, i, what), "text label");
}

void show(const engine::ObjectRef& object, std::string_view what, bool shown) {
    object.get(what).setActive(shown);
}

bool flagAt(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() && parts[i] == progress::kTrue;
}

void setFlag(std::vector<std::string>& parts, std::size_t i) {
    // With two entries and i = 4 the list grows to five, the three new ones unset, and entry 4 is
    // then set.
    if (parts.size() <= i) parts.resize(i + 1, progress::kFalse);
    parts[i] = progress::kTrue;
}

bool categoryOpen(engine::World& world, const std::vector<std::string>& flags, std::int32_t cat) {
    if (cat < 1) return false;
    // Category 3 reads flag 2; the test above keeps the subtraction from going negative before the
    // unsigned cast.
    if (cat == 1 || flagAt(flags, static_cast<std::size_t>(cat - 1))) return true;
    // A price of 0 counts only for a category with at least one level.
    return LevelFile::getTotalLevels(world, cat) >= 1 && LevelFile::of(world).getCategoryCost(cat) == 0;
}

std::int32_t numberIn(const std::string& text, std::string_view what) {
    return common::parseDecimal(text, what);
}

std::int32_t toStored(std::int64_t value, std::string_view key) {
    // Compared while still 64-bit: 2147483647 passes, 2147483648 throws instead of being narrowed
    // by the cast.
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("saved counter \"" + std::string(key) +
                                  "\" would leave the 32-bit range");
    return static_cast<std::int32_t>(value);
}

void openCategory(engine::World& world, std::int32_t cat) {
    platform::Store& store = world.store();
    state::CategoryLevels& levels = state::CategoryLevels::of(world);
    state::LevelChoice::of(world).levelNumber = UnlockLedger::unlockUpto(store, cat, world.log());
    levels.totalNo = LevelFile::getTotalLevels(world, cat);
    levels.unlockedLevel = UnlockLedger::unlockUpto(store, cat, world.log());
    // A ledger past the category's last level (after a level file with fewer levels) names
    // a level that does not exist, and the category could never be opened: the last opens.
    std::int32_t level = state::LevelChoice::of(world).levelNumber;
    // With 10 levels and a ledger at 12, level 10 is loaded. A total of 0 skips the clamp, which
    // would otherwise ask for level 0.
    if (levels.totalNo >= 1 && level > levels.totalNo) level = levels.totalNo;
    LevelFile::loadLevel(world, cat, level);
    world.loadScreen(screens::kPuzzle);
}

}  // namespace home
