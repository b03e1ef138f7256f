// The star's list of found extra words on the shipped level with the most extra words,
// found one by one on the wheel: every found word can be reached, page by page from the
// newest, and its tap opens its own meaning; the arrows stop at the ends; browsing the list
// changes nothing the game counts or saves.
#include <algorithm>

#include "home/HomeController.h"
#include "play/ExtraWordsPager.h"
#include "play/PuzzleHud.h"
#include "play/MeaningCard.h"
#include "state/DayTallies.h"
#include "tests/play/PuzzleFixture.h"
#include "tests/support/DesignRect.h"
#include "tests/support/LargestExtraList.h"

namespace {

class ExtraWordsList : public puzzle_test::PuzzleScreen {
protected:
    void SetUp() override {
        level_ = testing_support::largestExtraList();
        ASSERT_GT(level_.words.size(), 2u * kPerPage) << "the longest list fills more than two pages";
        // A dictionary that knows every word of the list, so that each tap opens a card.
        std::string dictionary;
        for (const std::string& w : level_.words) dictionary += w + "\t\tn\tthe word " + w + "\n";
        hw.resources().setText("meanings", dictionary);
        hw.store.setString("Sfx", "On");
        engine::GameObject& reader = world().createObject("TestReader").get();
        reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
        LevelFile::loadLevel(world(), level_.category, level_.level);
        hw.load("MainGamePlay");
        hw.stepSeconds(1.5f);  // the grid has slid in
    }

    MeaningCard& meaning() { return *world().find("WordTaps").get().getComponent<MeaningCard>(); }
    ExtraWordsPager& pager() { return meaning().extraPager.get(); }
    bool listShown() { return meaning().extraPanel.get().activeSelf(); }
    bool cardShown() { return meaning().card.get().activeSelf(); }
    bool shown(const char* name) { return static_cast<bool>(world().find(name)); }

    // Finds the list's next words on the wheel, up to `count` found.
    void findUpTo(std::size_t count) {
        for (std::size_t k = game().doneExtraWords.size(); k < count; ++k) {
            spell(level_.words.at(k));
            hw.stepSeconds(0.6f);  // the coin has flown
        }
        ASSERT_EQ(game().doneExtraWords,
                  std::vector<std::string>(level_.words.begin(), level_.words.begin() + static_cast<long>(count)));
    }

    // The word buttons the page shows, in the order they stand.
    std::vector<std::string> pageWords() {
        std::vector<std::string> out;
        const engine::GameObject& grid = meaning().extraContent.get();
        for (std::size_t k = 0; k < grid.childCount(); ++k)
            if (grid.child(k).activeSelf() && !grid.child(k).destroying()) out.push_back(grid.child(k).name());
        return out;
    }

    // Opens the list and walks it to the last page and back: each page shows its share of
    // the found words, newest first, inside the list's grid, and each word opens its own card.
    void checkList(std::size_t count) {
        SCOPED_TRACE(std::to_string(count) + " found");
        const std::vector<std::string> found = game().doneExtraWords;
        const int counted = state::DayTallies::of(world()).extraWordsToday;
        const int onDisplay = display().extraWordsFound;
        const int saves = hw.store.saves();

        hw.tap("extra");
        ASSERT_TRUE(listShown());
        EXPECT_EQ(meaning().extraNone.get().activeInHierarchy(), count == 0);
        const int pages = std::max<int>(1, static_cast<int>((count + kPerPage - 1) / kPerPage));
        EXPECT_EQ(pager().pageCount(), pages);
        EXPECT_EQ(shown("ExtraWordsPageRow"), pages > 1) << "one page needs no arrows";
        const testing_support::Rect grid = testing_support::worldRect(world().find("ExtraWordsGrid").get());

        std::vector<std::string> seen;
        engine::Vec2 nextArrow{};
        for (int p = 0; p < pages; ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(pager().page(), p);
            if (pages > 1) {
                EXPECT_EQ(meaning().extraPager.get().pageText.get().text,
                          std::to_string(p + 1) + "/" + std::to_string(pages));
                EXPECT_EQ(shown("ExtraPreviousBtn"), p > 0);
                EXPECT_EQ(shown("ExtraNextBtn"), p + 1 < pages);
            }
            const std::vector<std::string> words = pageWords();
            EXPECT_EQ(words.size(), std::min(kPerPage, count - static_cast<std::size_t>(p) * kPerPage));
            for (const std::string& w : words) {
                const testing_support::Rect r = testing_support::worldRect(world().find(w).get());
                EXPECT_TRUE(r.left >= grid.left - 1e-3f && r.right <= grid.right + 1e-3f &&
                            r.bottom >= grid.bottom - 1e-3f && r.top <= grid.top + 1e-3f)
                    << w << " stands outside the list's grid";
                hw.tap(w);
                ASSERT_TRUE(cardShown()) << w;
                EXPECT_EQ(meaning().wordText.get().text, w);
                hw.tap("MeaningCard");
                EXPECT_FALSE(cardShown());
                EXPECT_TRUE(listShown()) << "back to the list";
                EXPECT_EQ(pager().page(), p) << "on the same page";
            }
            seen.insert(seen.end(), words.begin(), words.end());
            if (p + 1 < pages) {
                nextArrow = hw.screenPointOf("ExtraNextBtn");
                hw.tap("ExtraNextBtn");
            }
        }
        EXPECT_EQ(seen, std::vector<std::string>(found.rbegin(), found.rend()))
            << "every word once, newest first";

        // The ends: a turn past either keeps the page, and a second tap where the next arrow
        // hid keeps the list open; the arrows lead back to the first page.
        const std::vector<std::string> last = pageWords();
        pager().nextPage();
        EXPECT_EQ(pager().page(), pages - 1);
        EXPECT_EQ(pageWords(), last);
        if (pages > 1) {
            hw.pressAt(nextArrow);
            hw.release();
            EXPECT_TRUE(listShown()) << "a tap where the arrow was";
            EXPECT_EQ(pager().page(), pages - 1);
        }
        for (int p = pages - 1; p > 0; --p) hw.tap("ExtraPreviousBtn");
        EXPECT_EQ(pager().page(), 0);
        pager().previousPage();
        EXPECT_EQ(pager().page(), 0);
        if (count > 0) {
            EXPECT_EQ(pageWords().front(), found.back());
        }

        // Opened again from another page, the list starts on its first page.
        if (pages > 1) hw.tap("ExtraNextBtn");
        hw.tap("Dim");
        EXPECT_FALSE(listShown());
        hw.tap("extra");
        EXPECT_EQ(pager().page(), 0);
        if (count > 0) {
            EXPECT_EQ(pageWords().front(), found.back());
        }
        hw.tap("Dim");

        EXPECT_EQ(game().doneExtraWords, found);
        EXPECT_EQ(state::DayTallies::of(world()).extraWordsToday, counted);
        EXPECT_EQ(display().extraWordsFound, onDisplay);
        EXPECT_EQ(hw.store.saves(), saves) << "nothing of the list is saved";
    }

    static constexpr std::size_t kPerPage = 16;
    testing_support::ExtraListLevel level_;
};

TEST_F(ExtraWordsList, EveryFoundWordIsReachablePageByPageAndOpensItsMeaning) {
    ASSERT_EQ(pager().wordsPerPage, static_cast<int>(kPerPage));
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, kPerPage, kPerPage + 1, level_.words.size()}) {
        findUpTo(count);
        checkList(count);
    }
}

}  // namespace
