// The level selection screen's design (assets/screens/levels.xml): it starts cleanly, every
// page of buttons sits inside its card and on screen, clear of the ad banner's strip, and the
// lock, the dialog and the loading overlay draw above what they cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "levels/LevelSelection.h"
#include "state/CategoryLevels.h"
#include "tests/levels/LevelSelectionTest.h"
#include "tests/support/DesignRect.h"

namespace level_screen_test {
namespace {

using testing_support::kDesignPerUnit;
using testing_support::kHalfHeight;
using testing_support::kHalfWidth;
using testing_support::Rect;
using testing_support::inside;
using testing_support::overlap;
using testing_support::worldRect;

constexpr float kBannerTop = -kHalfHeight + 150 / kDesignPerUnit;  // a phone's banner strip

class LevelDesign : public LevelScreen {};

TEST_F(LevelDesign, StartsWithoutAnErrorInTheLog) {
    for (std::int32_t total : {20, 80}) {
        hw.log.clear();
        state::CategoryLevels::of(world()).totalNo = total;
        open(true);
        hw.step(3);
        for (const std::string& line : hw.log.lines()) ADD_FAILURE() << total << " levels: " << line;
    }
}

TEST_F(LevelDesign, EveryPageSitsInsideItsCardOnScreenAndAboveTheBanner) {
    state::CategoryLevels::of(world()).totalNo = 80;
    state::CategoryLevels::of(world()).unlockedLevel = 1;
    open();
    const Rect screen{-kHalfWidth, kHalfWidth, -kHalfHeight, kHalfHeight};
    const Rect card = worldRect(object("LevelPanel"));
    const std::vector<std::string> bars = {"HomeBtn", "CategoryName", "PreviousPageBtn", "PageText", "NextPageBtn"};
    EXPECT_TRUE(inside(card, screen));
    EXPECT_GT(card.bottom, kBannerTop);
    for (int page = 0; page < 4; ++page) {
        std::vector<Rect> shown;
        for (const std::string& name : buttons(true)) shown.push_back(worldRect(object(name)));
        ASSERT_EQ(shown.size(), 20u) << "page " << page;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(inside(shown[i], card)) << "page " << page << ", button " << i;
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(shown[i], shown[j])) << "page " << page << ": " << i << " and " << j;
        }
        // The page buttons come and go; whichever show keep clear of the card and the banner.
        for (const std::string& name : bars) {
            if (!world().find(name)) continue;
            const Rect r = worldRect(object(name));
            EXPECT_TRUE(inside(r, screen)) << name;
            EXPECT_FALSE(overlap(r, card)) << name;
            EXPECT_GT(r.bottom, kBannerTop) << name;
        }
        if (page < 3) hw.tap("NextPageBtn");
    }
}

TEST_F(LevelDesign, ALockCoversItsButtonUnderItsNumberAndTheDialogCoversTheLevels) {
    state::CategoryLevels::of(world()).unlockedLevel = 1;
    open();
    engine::GameObject& button = object("2");
    engine::GameObject& number = button.child(0);
    engine::GameObject& lock = button.child(1);
    const Rect b = worldRect(button);
    const Rect l = worldRect(lock);
    EXPECT_NEAR(l.left, b.left, 1e-4f);
    EXPECT_NEAR(l.right, b.right, 1e-4f);
    EXPECT_NEAR(l.top, b.top, 1e-4f);
    EXPECT_NEAR(l.bottom, b.bottom, 1e-4f);
    // A locked level still shows its number, above the grey lock.
    EXPECT_GT(engine::sortKeyOf(number), engine::sortKeyOf(lock));

    hw.tap("2");
    ASSERT_TRUE(dialogShown());
    const engine::DrawList list = hw.drawList();
    int lastLevel = -1;
    int firstDialog = -1;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const std::string& who = list.items[i].object;
        if (who == "Lock" || who == "Number" || who == "PageText") lastLevel = static_cast<int>(i);
        if (who == "Dim" && firstDialog < 0) firstDialog = static_cast<int>(i);
    }
    ASSERT_GE(lastLevel, 0);
    EXPECT_GT(firstDialog, lastLevel) << "the dialog's dim draws over every level button";
}

}  // namespace
}  // namespace level_screen_test
