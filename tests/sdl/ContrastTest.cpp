// Every text, control and empty grid cell can be read at arm's length: measured from the
// drawn pixels, with the game's own renderer, at the 540 x 960 window. Each thing is drawn
// with the rest of its screen and drawn again without it; where the two pictures differ is
// the thing, the second picture is what it is drawn on. Goals (WCAG 2's ratios): text 4.5:1
// (3:1 at 24 dp and larger), controls and empty cells 3:1, no text under 12 dp, on a phone
// 393 dp wide (1080 design pixels). The three screens are checked as they stand and with each
// panel and dialog shown, the puzzle on each of its background scenes.
//
// WW_CONTRAST_OUT=DIR also writes DIR/contrast.txt with every measure.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "play/PuzzleController.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "sdl/TextCache.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::HeadlessWorld;

constexpr int kWindowW = 540;
constexpr int kWindowH = 960;
constexpr float kDesignPerDp = 1080.0f / 393.0f;  // a phone 393 dp wide
constexpr float kLargeTextDp = 24;
constexpr float kSmallestTextDp = 12;
constexpr float kTextGoal = 4.5f;
constexpr float kLargeTextGoal = 3;
constexpr float kShapeGoal = 3;  // controls and empty grid cells

// WCAG 2's relative luminance of an sRGB colour.
double luminance(const std::uint8_t* rgb) {
    double l[3];
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        l[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba.at(static_cast<std::size_t>((y * width + x) * 4)); }
};

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// One thing measured.
struct Measure {
    std::string where;  // screen, scene, panel
    std::string path;
    std::string kind;   // "text", "control", "cell"
    double ratio = 0;
    double goal = 0;
    float dp = 0;       // text: its drawn size
};

std::string path(const GameObject& o) {
    std::string p = o.name();
    for (engine::ObjectRef up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

class Contrast : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        draw_ = std::make_unique<sdl::DrawListRenderer>(renderer_, log_,
                                                        sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        sizes_ = std::make_unique<sdl::TextCache>(renderer_, log_, WW_FONT_FILE, WW_FONT_BOLD_FILE);
        box_.resize(kWindowW, kWindowH, kWindowW, kWindowH);
        if (const char* dir = std::getenv("WW_CONTRAST_OUT")) {
            std::filesystem::create_directories(dir);
            report_.open(std::filesystem::path(dir) / "contrast.txt", std::ios::app);
        }
    }
    void TearDown() override {
        sizes_.reset();
        draw_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    Picture render(const engine::DrawList& list, engine::World& w) {
        draw_->draw(list, w.camera(), box_);
        SDL_RenderFlush(renderer_);
        Picture p{kWindowW, kWindowH, {}};
        const auto* px = static_cast<const std::uint8_t*>(surface_->pixels);
        p.rgba.resize(static_cast<std::size_t>(kWindowW * kWindowH * 4));
        for (int y = 0; y < kWindowH; ++y)
            std::copy_n(px + y * surface_->pitch, kWindowW * 4, p.rgba.data() + static_cast<std::ptrdiff_t>(y * kWindowW * 4));
        return p;
    }

    // The window pixels of a rectangle of world units (centre, size), a little grown.
    PixelRect pixelsOf(engine::World& w, Vec2 centre, Vec2 size) {
        const Vec2 a = w.camera().worldToScreen({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const Vec2 b = w.camera().worldToScreen({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        const float k = box_.scale();
        const Vec2 offset{box_.viewport().x, box_.viewport().y};
        auto clampX = [](float v) { return std::clamp(static_cast<int>(v), 0, kWindowW); };
        auto clampY = [](float v) { return std::clamp(static_cast<int>(v), 0, kWindowH); };
        return {clampX(std::min(a.x, b.x) * k + offset.x - 2), clampY(std::min(a.y, b.y) * k + offset.y - 2),
                clampX(std::max(a.x, b.x) * k + offset.x + 3), clampY(std::max(a.y, b.y) * k + offset.y + 3)};
    }

    // Text: its colour where the glyphs cover whole pixels against what lies under them,
    // the darkest tenth of that (a text over a picture is as readable as its worst part).
    static double textContrast(const Picture& with, const Picture& without, PixelRect r) {
        int most = 0;
        std::vector<std::pair<int, const std::uint8_t*>> changed;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* a = with.at(x, y);
                const std::uint8_t* b = without.at(x, y);
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d == 0) continue;
                most = std::max(most, d);
                changed.push_back({d, nullptr});
                changed.back().second = a;
            }
        if (most < 4) return 1;  // nothing to see
        std::vector<double> ink;
        std::vector<double> ratios;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* a = with.at(x, y);
                const std::uint8_t* b = without.at(x, y);
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d * 10 >= most * 9) ink.push_back(luminance(a));
            }
        std::nth_element(ink.begin(), ink.begin() + static_cast<std::ptrdiff_t>(ink.size() / 2), ink.end());
        const double text = ink.at(ink.size() / 2);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* a = with.at(x, y);
                const std::uint8_t* b = without.at(x, y);
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d * 4 >= most) ratios.push_back(ratio(text, luminance(b)));
            }
        std::sort(ratios.begin(), ratios.end());
        return ratios.at(ratios.size() / 10);
    }

    // A shape (a control, an empty cell): pixel by pixel against what lies under it; the
    // tenth of its pixels that stand out most (its fill, its border or an icon's figure)
    // make it seen.
    static double shapeContrast(const Picture& with, const Picture& without, PixelRect r) {
        std::vector<double> ratios;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* a = with.at(x, y);
                const std::uint8_t* b = without.at(x, y);
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
                ratios.push_back(ratio(luminance(a), luminance(b)));
            }
        if (ratios.empty()) return 1;
        std::sort(ratios.begin(), ratios.end());
        return ratios.at(ratios.size() * 9 / 10);
    }

    // The size the label's text is drawn at, in dp of the 393-dp phone.
    float drawnDp(const GameObject& o, const engine::TextLabel& label) {
        constexpr float kPixelsPerUnit = 192;
        const Vec2 scale = o.lossyScale();
        const float size = std::fabs(label.fontSize * scale.y) * kPixelsPerUnit;
        if (!label.fit) return size / kDesignPerDp;
        const float w = std::fabs(o.size().x * scale.x) * kPixelsPerUnit;
        const float h = std::fabs(o.size().y * scale.y) * kPixelsPerUnit;
        sdl::TextCache::Request r;
        r.text = label.text;
        r.wrapWidth = label.wrap ? std::max(1, static_cast<int>(w)) : 0;
        r.align = label.align;
        r.bold = size >= sdl::DrawListRenderer::kBoldFromReferencePixels;
        const float smallest = std::fabs(label.smallestFontSize() * scale.y) * kPixelsPerUnit;
        const sdl::TextCache::Fit f = sizes_->fit(r, size, smallest, static_cast<int>(w), static_cast<int>(h), 1);
        return static_cast<float>(f.pixelSize) / kDesignPerDp;
    }

    // The full-window object drawn on its own sorting layer (a panel, a dialog) that holds
    // the object, or null for the screen itself.
    static GameObject* panelOf(engine::World& w, const GameObject& o) {
        for (engine::ObjectRef up = o.ref(); up; up = up->parent()) {
            const auto* canvas = up->getComponent<engine::Canvas>();
            if (canvas == nullptr || !canvas->overrideSorting || canvas->sortingLayer == "Default") continue;
            if (up->size().x >= 1079 && up->size().y >= 1919) return &w.get(up->id());
        }
        return nullptr;
    }

    // What a thing is, for the check: "" when it is none of the three.
    static std::string kindOf(const GameObject& o) {
        if (const auto* label = o.getComponent<engine::TextLabel>(); label != nullptr && !label->text.empty())
            return "text";
        const auto* image = o.getComponent<engine::Image>();
        if (image == nullptr || !image->picture) return "";
        const std::string& name = o.name();
        // A grid cell is named "r<digit>c<digit>".
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (name.size() == 4 && name[0] == 'r' && digit(name[1]) && name[2] == 'c' && digit(name[3])) {
            if (image->color.a <= 0 || o.childCount() == 0) return "";
            const auto* letter = o.child(0).getComponent<engine::TextLabel>();
            return letter != nullptr && letter->text.empty() ? "cell" : "";
        }
        // A control that says what it does in words is seen by its words, which are measured
        // as texts.
        if (const auto* b = o.getComponent<engine::Button>(); b != nullptr && b->interactable && !hasText(o))
            return "control";
        return "";
    }
    static bool hasText(const GameObject& o) {
        for (std::size_t k = 0; k < o.childCount(); ++k) {
            const GameObject& c = o.child(k);
            if (!c.activeSelf()) continue;
            if (const auto* t = c.getComponent<engine::TextLabel>(); t != nullptr && !t->text.empty()) return true;
            if (hasText(c)) return true;
        }
        return false;
    }

    // Measures every text, control and empty cell shown: of the panel (null: the screen) and
    // what the design draws above it.
    void checkShown(HeadlessWorld& hw, const std::string& where, GameObject* panel) {
        engine::World& w = hw.world();
        const engine::DrawList full = hw.drawList();
        const Picture with = render(full, w);
        std::vector<GameObject*> things;
        w.forEachObject([&](GameObject& o) {
            if (o.destroying() || !o.activeInHierarchy() || kindOf(o).empty()) return;
            GameObject* in = panelOf(w, o);
            if (in != panel && !(in == nullptr && panel != nullptr && engine::Physics::drawnAbove(o, *panel)))
                return;
            things.push_back(&o);
        });
        for (GameObject* o : things) {
            const std::string kind = kindOf(*o);
            const std::string name = o->name();
            o->setName("\x01probe");
            engine::DrawList probe = hw.drawList();
            o->setName(name);
            engine::DrawList without = probe;
            std::erase_if(without.items, [&](const engine::DrawItem& item) {
                if (item.object != "\x01probe") return false;
                return kind == "text" ? std::holds_alternative<engine::DrawText>(item.shape)
                                      : std::holds_alternative<engine::DrawQuad>(item.shape);
            });
            if (without.items.size() == probe.items.size()) continue;  // draws nothing now
            PixelRect r{kWindowW, kWindowH, 0, 0};
            for (const engine::DrawItem& item : probe.items) {
                if (item.object != "\x01probe") continue;
                Vec2 c, s;
                if (const auto* t = std::get_if<engine::DrawText>(&item.shape)) c = t->center, s = t->size;
                else if (const auto* q = std::get_if<engine::DrawQuad>(&item.shape)) c = q->center, s = q->size;
                else continue;
                const PixelRect one = pixelsOf(w, c, s);
                r = {std::min(r.left, one.left), std::min(r.top, one.top), std::max(r.right, one.right),
                     std::max(r.bottom, one.bottom)};
            }
            if (r.left >= r.right || r.top >= r.bottom) continue;  // off the window
            const Picture under = render(without, w);
            Measure m{where, path(*o), kind, 0, kShapeGoal, 0};
            if (kind == "text") {
                const auto& label = o->requireComponent<engine::TextLabel>("label");
                m.dp = drawnDp(*o, label);
                m.ratio = textContrast(with, under, r);
                m.goal = m.dp >= kLargeTextDp ? kLargeTextGoal : kTextGoal;
                EXPECT_GE(m.dp, kSmallestTextDp - 0.05f)
                    << where << ": " << m.path << " \"" << label.text << "\" is drawn at " << m.dp << " dp";
            } else {
                m.ratio = shapeContrast(with, under, r);
            }
            EXPECT_GE(m.ratio, m.goal) << where << ": " << m.kind << " " << m.path << " stands out "
                                       << m.ratio << ":1 from what it is drawn on";
            if (report_.is_open())
                report_ << m.where << "\t" << m.path << "\t" << m.kind << "\t" << m.ratio << "\t" << m.goal << "\t"
                        << m.dp << (m.ratio < m.goal ? "\tLOW" : "") << "\n";
            ++measured_;
        }
    }

    // The screen as it stands, then each panel shown in turn, its motion settled.
    void checkScreen(HeadlessWorld& hw, const std::string& where) {
        engine::World& w = hw.world();
        std::vector<GameObject*> panels;
        w.forEachObject([&](GameObject& o) {
            if (o.destroying()) return;
            GameObject* p = panelOf(w, o);
            if (p != nullptr && std::find(panels.begin(), panels.end(), p) == panels.end()) panels.push_back(p);
        });
        for (GameObject* p : panels) p->setActive(false);
        hw.stepSeconds(0.6f);
        checkShown(hw, where, nullptr);
        for (GameObject* p : panels) {
            SCOPED_TRACE(p->name());
            p->setActive(true);
            hw.stepSeconds(0.6f);
            checkShown(hw, where + " " + p->name(), p);
            p->setActive(false);
            hw.stepSeconds(0.6f);
        }
    }

    platform::CapturingLog log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> draw_;
    std::unique_ptr<sdl::TextCache> sizes_;
    sdl::Letterbox box_;
    std::ofstream report_;
    int measured_ = 0;
};

TEST_F(Contrast, EveryTextAndControlOfTheHomeScreenAndTheLevelSelectionStandsOut) {
    for (const char* screen : {"HomeScreen", "levels"}) {
        SCOPED_TRACE(screen);
        HeadlessWorld hw;
        hw.load(screen);
        checkScreen(hw, screen);
    }
    EXPECT_GT(measured_, 50) << "the check reached the screens' texts and controls";
}

// The puzzle on each background scene: a level with an answer found and the praise and the
// swiped word showing, its empty cells and every panel.
TEST_F(Contrast, EveryTextControlAndEmptyCellOfThePuzzleStandsOutOnEveryScene) {
    HeadlessWorld probe;
    probe.load("MainGamePlay");
    const std::vector<engine::PictureRef> scenes =
        probe.world().find("GameController")->requireComponent<PuzzleController>("game").backgrounds;
    ASSERT_GE(scenes.size(), 4u);
    for (std::size_t k = 0; k < scenes.size(); ++k) {
        const std::string scene = "scene " + std::to_string(k + 1);
        SCOPED_TRACE(scene);
        HeadlessWorld hw;
        GameObject& reader = hw.world().createObject("TestReader").get();
        reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
        LevelFile::loadLevel(hw.world(), 1, 3);
        hw.load("MainGamePlay");
        hw.stepSeconds(1.5f);
        auto& bg = hw.world().find("Background")->requireComponent<engine::Image>("background");
        bg.picture = hw.world().find("GameController")->requireComponent<PuzzleController>("game").backgrounds.at(k);
        PuzzleController& game = PuzzleController::of(hw.world()).get("controller");
        ASSERT_FALSE(game.session().answersLeft.empty());
        game.grid().findWordInGrid(game.session().answersLeft.front(), false);
        hw.world().find("MakeWord")->requireComponent<engine::TextLabel>("word").text = "WORD";
        hw.stepSeconds(1);
        checkScreen(hw, "MainGamePlay " + scene);
        // The praise shows for a moment after a found word.
        game.praisePanel->setActive(true);
        hw.step();
        checkShown(hw, "MainGamePlay " + scene + " praise", nullptr);
    }
}

}  // namespace
