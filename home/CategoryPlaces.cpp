#include "home/CategoryPlaces.h"

#include <algorithm>
#include <string>

#include "content/LevelFile.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeParts.h"
#include "platform/Store.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"

namespace {

namespace keys = progress::keys;

// Children of a category card, by position, after the five the categories' layout reads.
constexpr std::size_t kCompleted = 5;
constexpr std::size_t kDoneTick = 6;

}  // namespace

void CategoryPlaces::update() {
    platform::Store& store = world().store();
    // The categories' layout makes the ledger; until then the cards show no count.
    if (!store.hasKey(keys::UnlockedLevels.name)) return;
    const std::string now =
        store.getString(keys::UnlockedLevels.name) + "|" + store.getString(keys::UnlockedCategory.name);
    if (now == seen_) return;
    refresh();
    seen_ = now;
}

void CategoryPlaces::refresh() {
    platform::Store& store = world().store();
    const std::vector<std::string> flags = progress::readFlags(store, keys::UnlockedCategory.name);
    engine::GameObject& cards = grid.get("CategoryPlaces.grid");
    for (std::size_t i = 0; i < cards.childCount(); ++i) {
        engine::GameObject& card = cards.child(i);
        // A card of another design (without them) shows no count.
        if (card.childCount() <= kDoneTick) continue;
        engine::GameObject* completed = &card.child(kCompleted);
        engine::GameObject* tick = &card.child(kDoneTick);
        const std::int32_t cat = home::numberIn(card.name(), "category button name");
        const bool open = home::flagAt(flags, static_cast<std::size_t>(cat - 1));
        const std::int32_t total = LevelFile::getTotalLevels(world(), cat);
        // The ledger names the next level to play: the ones before it are done.
        const std::int32_t done =
            std::clamp(UnlockLedger::unlockUpto(store, cat, world().log()) - 1, 0, std::max(total, 0));
        completed->setActive(open);
        tick->setActive(open && total >= 1 && done == total);
        home::partOf<engine::TextLabel>(*completed, "completed label").text = std::to_string(done) + " done";
    }
}
