// Paging the level buttons: the page arithmetic on its own, then the pager in the real
// design with the shipped level file's largest category, from the first level to the last.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Math.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/TextLabel.h"
#include "home/CategoryOpener.h"
#include "levels/LevelOpener.h"
#include "levels/LevelPages.h"
#include "levels/LevelSelection.h"
#include "play/PuzzleController.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/levels/LevelSelectionTest.h"

namespace level_screen_test {
namespace {

// ---- the arithmetic

TEST(LevelPagesTest, PagesCoverEveryLevelOnceInOrder) {
    // Totals that fill their last page, such as 80, that leave it short, such as 75, and a single
    // level. The page count is total over page size, rounded up: 75 by 20 is three full pages and
    // one of 15, so 4.
    const struct {
        std::int64_t total, perPage, pages;
    } cases[] = {{80, 20, 4}, {75, 20, 4}, {45, 20, 3}, {20, 20, 1}, {21, 20, 2}, {1, 20, 1}, {7, 1, 7}};
    for (const auto& c : cases) {
        LevelPages p(c.total, c.perPage);
        const std::string at = std::to_string(c.total) + " by " + std::to_string(c.perPage);
        EXPECT_EQ(p.pageCount(), c.pages) << at;
        std::int64_t expected = 1;
        for (std::int64_t page = 0; page < c.pages; ++page) {
            EXPECT_EQ(p.page(), page) << at;
            EXPECT_EQ(p.firstLevel(), expected) << at;
            // A page is full unless the category ends on it: for 75 by 20 the last page starts at
            // 61, so it holds min(20, 75 - 61 + 1) = 15 levels.
            EXPECT_EQ(p.lastLevel() - p.firstLevel() + 1, std::min(c.perPage, c.total - expected + 1)) << at;
            EXPECT_TRUE(p.shows(p.firstLevel()) && p.shows(p.lastLevel())) << at;
            EXPECT_FALSE(p.shows(p.firstLevel() - 1) || p.shows(p.lastLevel() + 1)) << at;
            EXPECT_EQ(p.hasPrevious(), page > 0) << at;
            EXPECT_EQ(p.hasNext(), page + 1 < c.pages) << at;
            // Taken before next() turns the page, since lastLevel() belongs to the page now shown.
            // The following page must start right here, which rules out gaps and overlaps.
            expected = p.lastLevel() + 1;
            EXPECT_EQ(p.next(), page + 1 < c.pages) << at;
        }
        EXPECT_EQ(expected, c.total + 1) << at;
        EXPECT_EQ(p.page(), c.pages - 1) << at << ": next stops on the last page";
        // previous() answers whether it moved, so the loop ends on the first page.
        while (p.previous()) {
        }
        EXPECT_EQ(p.page(), 0) << at;
    }
}

TEST(LevelPagesTest, ShowLevelPicksItsPageAndClampsIntoTheCategory) {
    // Levels on both sides of a page edge, then levels outside the 80. Level 35 is on the second
    // page, which starts at 21; 0 and -7 count as level 1, and 81 and 1000000 as level 80, whose
    // page starts at 61.
    const struct {
        std::int64_t level, firstShown;
    } cases[] = {{1, 1}, {20, 1}, {21, 21}, {35, 21}, {80, 61}, {0, 1}, {-7, 1}, {81, 61}, {1000000, 61}};
    for (const auto& c : cases) {
        LevelPages p(80, 20);
        p.showLevel(c.level);
        EXPECT_EQ(p.firstLevel(), c.firstShown) << c.level;
    }
}

TEST(LevelPagesTest, NoLevelsIsOneEmptyPage) {
    for (std::int64_t total : {0, -5}) {
        LevelPages p(total, 20);
        EXPECT_EQ(p.total(), 0);
        EXPECT_EQ(p.pageCount(), 1);
        EXPECT_EQ(p.firstLevel(), 0);
        EXPECT_EQ(p.lastLevel(), 0);
        // A negative total has become 0, and firstLevel() and lastLevel() are both 0 as well, so a
        // bare range check would say level 0 is shown; shows() has to refuse it.
        EXPECT_FALSE(p.shows(0) || p.shows(1));
        EXPECT_FALSE(p.next() || p.previous());
        p.showLevel(10);
        EXPECT_EQ(p.page(), 0);
    }
}

TEST(LevelPagesTest, ExtremeCountsNeitherOverflowNorDivideByZero) {
    EXPECT_THROW(LevelPages(80, 0), std::invalid_argument);
    EXPECT_THROW(LevelPages(80, -20), std::invalid_argument);

    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Adding the page size to the total before dividing would overflow here. The first page ends
    // at most - 1 and the second holds the single level most.
    LevelPages big(most, most - 1);
    EXPECT_EQ(big.pageCount(), 2);
    big.showLevel(most);
    EXPECT_EQ(big.firstLevel(), most);
    EXPECT_EQ(big.lastLevel(), most);

    LevelPages wide(most, 20);
    wide.showLevel(most);
    EXPECT_EQ(wide.lastLevel(), most);
    // The largest value ends in the digits 07, so most % 20 is 7 and the last page holds seven
    // levels. The remainder equals the page's length because it is not zero.
    EXPECT_EQ(wide.lastLevel() - wide.firstLevel() + 1, most % 20);
}

// ---- the pager in the design

// The shipped file's category with the most levels, read here apart from the game's reader.
struct LargestCategory {
    std::int32_t cat = 0;
    std::int32_t total = 0;
    Strings lastLetters;  // WORDSPLITARRAY of its last level
};

// Keeps the category with the highest TOTAL; on a tie the earlier one stays. The number is the
// element name after its first four characters, so Cat_12 gives 12. An unreadable file throws,
// which fails the test that asked.
LargestCategory largestCategory() {
    pugi::xml_document doc;
    const std::string file = std::string(WW_ASSET_DIR) + "/text/levels.xml";
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot read " + file);
    LargestCategory best;
    for (pugi::xml_node cat : doc.child("LoadData").children()) {
        const std::int32_t total = cat.child("DATA").attribute("TOTAL").as_int();
        if (total > best.total) best = {std::stoi(std::string(cat.name()).substr(4)), total, {}};
    }
    const std::string letters = doc.child("LoadData")
                                    .child(("Cat_" + std::to_string(best.cat)).c_str())
                                    .child("DATA")
                                    .child(("LVL_" + std::to_string(best.total)).c_str())
                                    .attribute("WORDSPLITARRAY")
                                    .value();
    std::string part;
    // The extra comma closes the last part: for C,A,T the loop pushes C, A and T. Without it the T
    // would be left in part and lost.
    for (char ch : letters + ",") {
        if (ch == ',') best.lastLetters.push_back(part), part.clear();
        else part += ch;
    }
    return best;
}

class LevelPaging : public LevelScreen {
protected:
    bool shown(const std::string& name) { return static_cast<bool>(world().find(name)); }
    std::string pageText() { return object("PageText").getComponent<engine::TextLabel>()->text; }
    engine::Vec3 at(const std::string& name) { return object(name).position(); }
};

TEST_F(LevelPaging, TheWholeLargestCategoryIsReachedPageByPageAndItsLastLevelLoads) {
    const LargestCategory big = largestCategory();
    ASSERT_GE(big.total, 75) << "the shipped file's largest category";
    state::CategoryChoice::of(world()).categoryNumber = big.cat;
    state::CategoryLevels::of(world()).totalNo = big.total;
    // With everything unlocked the newest level is the last one, so the screen opens on the last
    // page and that level can be opened at the end.
    state::CategoryLevels::of(world()).unlockedLevel = big.total;
    open(true);

    // Rounds up: 75 levels give 94 / 20 = 4 pages, and the last one starts at 3 * 20 + 1 = 61.
    const int pages = (big.total + 19) / 20;
    const int lastFirst = (pages - 1) * 20 + 1;
    EXPECT_EQ(buttons().size(), static_cast<std::size_t>(big.total));
    EXPECT_EQ(buttons(true), levels(lastFirst, big.total)) << "opens on the newest level's page";
    EXPECT_TRUE(shown("PreviousPageBtn"));
    EXPECT_FALSE(shown("NextPageBtn"));

    // Back to the first page, seeing every level once on the way.
    Strings seen = buttons(true);
    // Walking backwards, each page goes in front of what was seen, so the list ends up ascending.
    // A level shown twice or skipped makes it differ from 1 to the total.
    for (int page = pages - 1; page > 0; --page) {
        hw.tap("PreviousPageBtn");
        const Strings now = buttons(true);
        seen.insert(seen.begin(), now.begin(), now.end());
    }
    EXPECT_EQ(seen, levels(1, big.total));
    EXPECT_EQ(buttons(true), levels(1, 20));
    EXPECT_EQ(pageText(), "Levels 1-20");
    EXPECT_FALSE(shown("PreviousPageBtn"));
    const engine::Vec3 firstCell = at("1");
    const engine::Vec3 lastCell = at("20");

    // Forward to the end: each page's buttons stand where the first page's did, at once.
    for (int page = 1; page < pages; ++page) {
        hw.tap("NextPageBtn");
        const std::string first = std::to_string(page * 20 + 1);
        EXPECT_EQ(at(first).x, firstCell.x) << first;
        EXPECT_EQ(at(first).y, firstCell.y) << first;
        // The last page may be short: with 75 levels it ends before level 80, and looking that one
        // up would throw.
        if (page + 1 < pages) {
            EXPECT_EQ(at(std::to_string(page * 20 + 20)).y, lastCell.y);
        }
    }
    EXPECT_FALSE(shown("NextPageBtn"));
    EXPECT_EQ(pageText(), "Levels " + std::to_string(lastFirst) + "-" + std::to_string(big.total));

    hw.audio.events.clear();
    hw.tap(std::to_string(big.total));
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, big.total);
    EXPECT_EQ(state::LoadedLevel::of(world()).wheelLetters, big.lastLetters);
    EXPECT_EQ(world().currentScreen(), "MainGamePlay");
    EXPECT_EQ(sounds(), (Strings{"click_v1"}));
}

// Back from a level the player sees that level's page; with no current level (none played
// yet in this run, or one outside the category) the page of the highest unlocked level.
TEST_F(LevelPaging, TheScreenOpensOnThePageOfTheCurrentLevel) {
    // A current level inside the category wins, even one above the unlocked level: 80 with 70
    // unlocked shows 61-80. Otherwise the unlocked level decides, held within the category: 300 of
    // 75 counts as 75 and shows 61-75, and 0 counts as 1. Level 46 of 45 is outside, so the
    // unlocked 30 picks 21-40.
    const struct {
        std::int32_t total, unlocked, current, first, last;
    } cases[] = {
        {80, 1, 0, 1, 20},    {80, 20, 0, 1, 20},    {80, 21, 0, 21, 40}, {80, 35, 0, 21, 40},
        {75, 75, 0, 61, 75},  {75, 0, 0, 1, 20},     {75, 300, 0, 61, 75},
        {80, 35, 3, 1, 20},   {80, 35, 36, 21, 40},  {80, 70, 80, 61, 80},
        {45, 30, 46, 21, 40}, {45, 30, -2, 21, 40},
    };
    for (const auto& c : cases) {
        state::CategoryLevels::of(world()).totalNo = c.total;
        state::CategoryLevels::of(world()).unlockedLevel = c.unlocked;
        state::LevelChoice::of(world()).levelNumber = c.current;
        open();
        const std::string what = std::to_string(c.total) + " levels, unlocked " + std::to_string(c.unlocked) +
                                 ", current " + std::to_string(c.current);
        EXPECT_EQ(buttons(true), levels(c.first, c.last)) << what;
        // Already in place on the first frame drawn: laying out again moves nothing.
        const engine::Vec3 before = at(std::to_string(c.first));
        // A screen that left its cells for a later layout to place would move its first button
        // here.
        grid().getComponent<engine::GridLayout>()->layout();
        EXPECT_EQ(at(std::to_string(c.first)).x, before.x) << what;
        EXPECT_EQ(at(std::to_string(c.first)).y, before.y) << what;
    }
}

TEST_F(LevelPaging, ACategoryOfOnePageHasNoPageButtons) {
    for (std::int32_t total : {20, 1}) {
        state::CategoryLevels::of(world()).totalNo = total;
        open();
        EXPECT_FALSE(shown("PreviousPageBtn")) << total;
        EXPECT_FALSE(shown("NextPageBtn")) << total;
        EXPECT_EQ(pageText(), "Levels 1-" + std::to_string(total));
    }
    state::CategoryLevels::of(world()).totalNo = 0;
    open();
    EXPECT_EQ(pageText(), "No levels");
}

TEST_F(LevelPaging, TurningPastEitherEndOnlyClicks) {
    state::CategoryLevels::of(world()).totalNo = 45;
    state::CategoryLevels::of(world()).unlockedLevel = 1;
    open();
    // Called on the pager itself, because on the first page the button is hidden and cannot be
    // tapped.
    pager().previousPage();
    hw.step();
    EXPECT_EQ(buttons(true), levels(1, 20));
    pager().nextPage();
    pager().nextPage();
    pager().nextPage();
    hw.step();
    EXPECT_EQ(buttons(true), levels(41, 45));
    // One turn back and three forward make four clicks, though just two of them changed the page:
    // 1-20 to 21-40 to 41-45.
    EXPECT_EQ(sounds().size(), 4u);
}

TEST_F(LevelPaging, ALockedLevelOnALaterPageOpensTheDialog) {
    state::CategoryLevels::of(world()).totalNo = 80;
    state::CategoryLevels::of(world()).unlockedLevel = 35;
    open();
    // The screen stands on 21-40, the page of level 35, yet locked() also counts buttons on hidden
    // pages, so it reports 36 to 80. Two turns forward then reach 61-80, where level 77 can be
    // tapped.
    EXPECT_EQ(locked(), levels(36, 80));
    hw.tap("NextPageBtn");
    hw.tap("NextPageBtn");
    hw.tap("77");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(state::LevelChoice::of(world()).levelNumber, 77);
    EXPECT_EQ(world().currentScreen(), "levels");
}

}  // namespace
}  // namespace level_screen_test
