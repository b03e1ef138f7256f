/*
 * Splits a list of level buttons into pages by switching off those outside the page shown.
 * update() builds the page arithmetic from the number of buttons, and nextPage() and
 * previousPage() move it. Every change ends in apply(), which brings the buttons, arrows and label
 * into line with pages_.
 */
#include "levels/LevelPager.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/GridLayout.h"
#include "sound/SoundEffects.h"
#include "state/CategoryLevels.h"
#include "state/LevelChoice.h"

void LevelPager::update() {
    const std::size_t buttons = content.get("LevelPager.content").childCount();
    if (pages_ && paged_ == buttons) return;
    // A rebuild keeps the first level shown in view: at 20 a page, a player on levels 21-40 stays
    // there when 45 buttons become 60.
    const std::int64_t shownLevel = pages_ ? pages_->firstLevel() : openingLevel(buttons);
    pages_.emplace(static_cast<std::int64_t>(buttons), levelsPerPage);
    pages_->showLevel(shownLevel);
    paged_ = buttons;
    apply();
}

std::int64_t LevelPager::openingLevel(std::size_t buttons) const {
    const std::int64_t current = state::LevelChoice::of(world()).levelNumber;
    // A level number without a button is passed over for the highest unlocked level.
    if (current >= 1 && current <= static_cast<std::int64_t>(buttons)) return current;
    return state::CategoryLevels::of(world()).unlockedLevel;
}

void LevelPager::nextPage() {
    SoundEffects::playEffect(world(), "Click");
    if (pages_ && pages_->next()) apply();
}

void LevelPager::previousPage() {
    SoundEffects::playEffect(world(), "Click");
    if (pages_ && pages_->previous()) apply();
}

// Callers make sure pages_ is set first.
void LevelPager::apply() {
    const LevelPages& p = *pages_;
    engine::GameObject& box = content.get("LevelPager.content");
    for (std::size_t k = 0; k < box.childCount(); ++k)
        box.child(k).setActive(p.shows(static_cast<std::int64_t>(k) + 1));
    // Laid out now, so the new page never shows a frame at the old places.
    if (auto* grid = box.getComponent<engine::GridLayout>()) grid->layout();
    previousBtn.get("LevelPager.previousBtn").setActive(p.hasPrevious());
    nextBtn.get("LevelPager.nextBtn").setActive(p.hasNext());
    if (engine::TextLabel* label = pageText.tryGet()) {
        label->text = p.total() == 0 ? std::string("No levels")
                                     : "Levels " + std::to_string(p.firstLevel()) + "-" +
                                           std::to_string(p.lastLevel());
    }
}
