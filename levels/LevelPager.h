#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/TextLabel.h"
#include "levels/LevelPages.h"

// Shows the level buttons a page at a time: a category has up to 140 levels and the screen
// holds 20 buttons. The buttons under `content` stand in level order (child k is level
// k + 1); only the shown page's stay active, so the grid lays out just those. The screen
// opens where the player was: on the page of the current level, or without one (none
// played yet in this run) on the page of the highest unlocked level.
class LevelPager : public engine::Component {
public:
    engine::ObjectRef content;                // the grid holding the level buttons
    engine::ObjectRef previousBtn;            // hidden on the first page
    engine::ObjectRef nextBtn;                // hidden on the last page
    engine::Ref<engine::TextLabel> pageText;  // optional: "Levels 21-40"
    std::int32_t levelsPerPage = 20;

    // Pages over the buttons as soon as they are there, and again if their number changes.
    void update() override;

    void nextPage();
    void previousPage();

    // Empty until the first frame has paged the buttons.
    const std::optional<LevelPages>& pages() const { return pages_; }

private:
    std::int64_t openingLevel(std::size_t buttons) const;
    void apply();

    std::optional<LevelPages> pages_;
    std::size_t paged_ = 0;  // number of buttons the pages were made for
};
