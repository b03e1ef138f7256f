// Every text the game can show fits its box, laid out with the game's own fonts: each label
// of every screen as designed (hidden panels and template copies too), and the texts that
// come at run time (praise and notices, the 21 category names, level numbers and pages up
// to the largest category, every page of the fullest list of found extra words). A label that shrinks to fit must fit at its smallest size at
// most; any other must fit as it is.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/CategoryNames.h"
#include "content/LevelFile.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "play/ExtraWordsPager.h"
#include "play/PuzzleController.h"
#include "play/MeaningCard.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/TextCache.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LargestExtraList.h"

namespace {

using testing_support::HeadlessWorld;

constexpr float kPixelsPerUnit = 192;  // reference pixels per world unit

// The largest number of levels a category of the shipped file holds.
int largestCategory() {
    std::ifstream in(std::string(WW_ASSET_DIR) + "/text/levels.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string key = "TOTAL=\"";
    int most = 0;
    for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1))
        most = std::max(most, std::atoi(s.c_str() + at + key.size()));
    return most;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<sdl::TextCache>(renderer_, log_, WW_FONT_FILE, WW_FONT_BOLD_FILE);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    // The texts a label may show besides its own: found from what it shows once loaded.
    std::vector<std::string> alsoShown(const engine::GameObject& o, const std::string& now) const {
        std::vector<std::string> out;
        // The level selection's title names the category; a card names its category.
        const bool namesCategory =
            o.name() == "CategoryName" ||
            std::find(kCategoryNames.begin(), kCategoryNames.end(), now) != kCategoryNames.end();
        if (namesCategory) out.assign(kCategoryNames.begin(), kCategoryNames.end());
        const int most = most_;
        if (now.rfind("Level ", 0) == 0) {
            for (int n = 1; n <= most; ++n) out.push_back("Level " + std::to_string(n));
        }
        // The puzzle's top bar: every category's name with its levels' numbers.
        if (o.name() == "LevelText") {
            for (const std::string_view name : kCategoryNames)
                for (int n = 1; n <= most; ++n) out.push_back(std::string(name) + "\u00A0\u00B7\u00A0" + std::to_string(n));
        }
        if (now.rfind("Levels ", 0) == 0) {
            for (int first = 1; first <= most; first += 20)
                out.push_back("Levels " + std::to_string(first) + "-" + std::to_string(std::min(most, first + 19)));
            out.push_back("No levels");
        }
        if (!now.empty() && std::all_of(now.begin(), now.end(), ::isdigit) && o.parent() &&
            o.parent()->name() != "Stats") {
            for (int n = 1; n <= most; ++n) out.push_back(std::to_string(n));
        }
        if (o.name() == "Message" && o.parent() && o.parent()->name() == "Appreciation") {
            out = {"Already Done", "Extra word already collected", "Extra word"};
            out.insert(out.end(), praise_.begin(), praise_.end());
        }
        // Six letters, the widest: the swiped word and a found extra word's button.
        if (o.name() == "MakeWord" || o.name() == "Word") out = {"WWWWWW", "MMMMMM"};
        if (o.name() == "Letter" || o.name() == "Label") out = {"W", "M"};
        return out;
    }

    // Fails with the label's path and the text when it overflows.
    void check(const engine::GameObject& o, const engine::TextLabel& label, const std::string& text) {
        const engine::Vec2 scale = o.lossyScale();
        const float w = std::fabs(o.size().x * scale.x) * kPixelsPerUnit;
        const float h = std::fabs(o.size().y * scale.y) * kPixelsPerUnit;
        const float size = std::fabs(label.fontSize * scale.y) * kPixelsPerUnit;
        sdl::TextCache::Request r;
        r.text = text;
        r.wrapWidth = label.wrap ? std::max(1, static_cast<int>(w)) : 0;
        r.align = label.align;
        r.bold = size >= sdl::DrawListRenderer::kBoldFromReferencePixels;
        const int iw = static_cast<int>(w);
        const int ih = static_cast<int>(h);
        ++checked_;
        if (label.fit) {
            const float smallest = std::fabs(label.smallestFontSize() * scale.y) * kPixelsPerUnit;
            const sdl::TextCache::Fit f = cache_->fit(r, size, smallest, iw, ih, 1);
            EXPECT_TRUE(f.fits) << path(o) << ": \"" << text << "\" does not fit " << iw << " x " << ih
                                << " even at " << f.pixelSize << " px";
        } else {
            r.pixelSize = sdl::TextCache::sizeStep(size);
            const sdl::TextCache::Texture t = cache_->get(r, 1);
            EXPECT_LE(t.width, iw + 1) << path(o) << ": \"" << text << "\" is too wide";
            EXPECT_LE(t.height, ih + 1) << path(o) << ": \"" << text << "\" is too tall";
        }
    }

    void checkScreen(HeadlessWorld& hw) {
        hw.world().forEachObject([&](engine::GameObject& o) {
            const auto* label = o.getComponent<engine::TextLabel>();
            if (label == nullptr) return;
            std::set<std::string> texts;
            if (!label->text.empty()) texts.insert(label->text);
            for (const std::string& t : alsoShown(o, label->text)) texts.insert(t);
            for (const std::string& t : texts) check(o, *label, t);
        });
    }

    static std::string path(const engine::GameObject& o) {
        std::string p = o.name();
        for (engine::ObjectRef up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
        return p;
    }

    platform::CapturingLog log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::TextCache> cache_;
    std::vector<std::string> praise_;
    const int most_ = largestCategory();
    int checked_ = 0;
};

TEST_F(TextFit, EveryTextOfEveryScreenFitsItsBox) {
    for (const char* screen : {"HomeScreen", "levels"}) {
        SCOPED_TRACE(screen);
        HeadlessWorld hw;
        hw.load(screen);
        checkScreen(hw);
    }
    {
        SCOPED_TRACE("MainGamePlay");
        HeadlessWorld hw;
        state::LoadedLevel::of(hw.world()).wheelLetters = {"S", "T", "R", "E", "A", "M"};
        state::LoadedLevel::of(hw.world()).gridMatrix.assign(64, "~");
        state::LoadedLevel::of(hw.world()).ansPos = {"STREAM#r0c0,r0c1,r0c2,r0c3,r0c4,r0c5"};
        state::LoadedLevel::of(hw.world()).gridMatrix.at(0) = "S";
        state::LevelChoice::of(hw.world()).levelNumber = 1;
        hw.load("MainGamePlay");
        const engine::ObjectRef game = hw.world().find("GameController");
        ASSERT_TRUE(game);
        praise_ = game->requireComponent<PuzzleController>("game").appreciationWords;
        ASSERT_FALSE(praise_.empty());
        checkScreen(hw);
    }
    EXPECT_GT(checked_, 500) << "the check reached the screens' labels and their texts";
}

// The list of found extra words on the level with the most of them, page by page: the
// words, the page label ("3/4") and the rest of the panel.
TEST_F(TextFit, EveryPageOfTheFullestExtraWordsListFits) {
    const testing_support::ExtraListLevel fullest = testing_support::largestExtraList();
    HeadlessWorld hw;
    engine::GameObject& reader = hw.world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    LevelFile::loadLevel(hw.world(), fullest.category, fullest.level);
    hw.load("MainGamePlay");
    hw.stepSeconds(1.5f);
    PuzzleController::of(hw.world()).get("controller").doneExtraWords = fullest.words;
    MeaningCard& card = hw.world().find("WordTaps")->requireComponent<MeaningCard>("meaning card");
    card.showExtraWords();
    ExtraWordsPager& pager = card.extraPager.get("pager");
    ASSERT_GT(pager.pageCount(), 2);
    for (int page = 0; page < pager.pageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        if (page > 0) pager.nextPage();
        hw.step();
        const int before = checked_;
        checkScreen(hw);
        EXPECT_GT(checked_, before);
    }
    EXPECT_EQ(card.extraPager.get().pageText.get().text,
              std::to_string(pager.pageCount()) + "/" + std::to_string(pager.pageCount()));
}

}  // namespace
