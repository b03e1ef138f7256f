// What the SDL renderer makes of a draw list, checked on pixels of a software renderer:
// colours, tint, fill, rotation, texts, lines, order, the letterbox bars and the caches.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <fstream>
#include <memory>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ui/DrawList.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "sdl/PictureCache.h"
#include "sdl/RasterCache.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawLine;
using engine::DrawQuad;
using engine::DrawText;
using engine::Vec2;

struct Rgb {
    int r, g, b;
};

class RendererPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        dir = std::filesystem::temp_directory_path() / ("ww_renderer_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
               R"(<rect width="100" height="100" fill="#FFFFFF"/></svg>)";
        white = std::make_shared<engine::Picture>(
            engine::Picture{"white", dir / "white.svg", engine::readPictureSize(dir / "white.svg")});
        open(540, 960);
    }
    void TearDown() override {
        renderer.reset();
        if (sdlRenderer != nullptr) SDL_DestroyRenderer(sdlRenderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        TTF_Quit();
        std::filesystem::remove_all(dir);
    }

    void open(int w, int h) {
        renderer.reset();
        if (sdlRenderer != nullptr) SDL_DestroyRenderer(sdlRenderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdlRenderer, nullptr) << SDL_GetError();
        renderer = std::make_unique<sdl::DrawListRenderer>(
            sdlRenderer, log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        box.resize(w, h, w, h);
    }

    // Reference pixels to world units (the default camera: 1080 x 1920, 192 px a unit).
    static Vec2 at(float x, float y) { return {(x - 540) / 192, (960 - y) / 192}; }
    static Vec2 px(float w, float h) { return {w / 192, h / 192}; }

    template <class Shape>
    void add(Shape s) {
        DrawItem item;
        item.shape = std::move(s);
        list.items.push_back(std::move(item));
    }
    DrawQuad rect(float x, float y, float w, float h, Color c) {
        DrawQuad q;
        q.center = at(x, y);
        q.size = px(w, h);
        q.color = c;
        return q;
    }
    void draw() {
        renderer->draw(list, camera, box);
        SDL_RenderFlush(sdlRenderer);
    }
    // Output pixel.
    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
    // The reference pixel's colour in a 540 x 960 output.
    Rgb ref(float x, float y) const { return pixel(static_cast<int>(x / 2), static_cast<int>(y / 2)); }
    static bool near(Rgb a, Rgb b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    int count(Rgb colour, int x0, int y0, int x1, int y1, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(pixel(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }

    platform::CapturingLog log;
    std::filesystem::path dir;
    engine::PictureRef white;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> renderer;
    engine::Camera camera;
    sdl::Letterbox box;
    engine::DrawList list;
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

TEST_F(RendererPixels, PlainRectanglesInOrderOnBlack) {
    add(rect(540, 960, 400, 400, kBlue));
    add(rect(540, 960, 100, 100, kRed));  // later: on top
    draw();
    EXPECT_TRUE(near(ref(540, 960), {255, 0, 0}));
    EXPECT_TRUE(near(ref(540 + 150, 960), {0, 0, 255}));
    EXPECT_TRUE(near(ref(20, 20), {0, 0, 0}));
}

// A dim the size of the window comes out of the camera a hair short of it in floating point;
// it still covers the last column and row.
TEST_F(RendererPixels, AFillTheSizeOfTheWindowCoversItsLastColumnAndRow) {
    for (const float alpha : {1.0f, 0.65f}) {
        SCOPED_TRACE(alpha);
        list.items.clear();
        DrawQuad dim = rect(540, 960, 1080, 1920, {1, 0, 0, alpha});
        dim.size = dim.size * 0.99999f;
        add(dim);
        draw();
        const Rgb corner = pixel(539, 959);
        EXPECT_TRUE(near(corner, pixel(270, 480), 1)) << corner.r;
        EXPECT_TRUE(near(pixel(539, 0), pixel(270, 480), 1));
        EXPECT_TRUE(near(pixel(0, 959), pixel(270, 480), 1));
    }
}

TEST_F(RendererPixels, PicturesAreTintedByColourAndAlpha) {
    add(rect(540, 960, 600, 600, kBlue));
    DrawQuad q = rect(540, 960, 300, 300, {1, 0, 0, 0.5f});
    q.picture = white;
    add(q);
    draw();
    const Rgb mid = ref(540, 960);
    EXPECT_NEAR(mid.r, 128, 10);
    EXPECT_NEAR(mid.g, 0, 10);
    EXPECT_NEAR(mid.b, 128, 10);
}

TEST_F(RendererPixels, FillCutsFromTheLeftAndRotationTurnsCounterClockwise) {
    DrawQuad bar = rect(540, 400, 600, 100, kRed);
    bar.picture = white;
    bar.fill = 0.25f;
    add(bar);
    // A 45-degree turned square: its centre is covered, the corners of its box are not.
    DrawQuad diamond = rect(540, 1200, 200, 200, kBlue);
    diamond.rotation = 45;
    add(diamond);
    // A long thin bar turned by 30 degrees counter-clockwise rises to the right on screen.
    DrawQuad turned = rect(540, 1600, 400, 20, kRed);
    turned.rotation = 30;
    add(turned);
    draw();
    EXPECT_TRUE(near(ref(240 + 60, 400), {255, 0, 0})) << "inside the first quarter";
    EXPECT_TRUE(near(ref(240 + 200, 400), {0, 0, 0})) << "past the fill";
    EXPECT_TRUE(near(ref(540, 1200), {0, 0, 255}));
    EXPECT_TRUE(near(ref(540 - 90, 1200 - 90), {0, 0, 0}));
    EXPECT_TRUE(near(ref(540 + 70, 1200), {0, 0, 255})) << "the diamond's right tip";
    EXPECT_TRUE(near(ref(540 + 150, 1600 - 87), {255, 0, 0})) << "up and to the right";
    EXPECT_TRUE(near(ref(540 + 150, 1600 + 87), {0, 0, 0}));
}

TEST_F(RendererPixels, TextsDrawInTheirColourAlignedInTheirRectangle) {
    DrawText t;
    t.text = "WWWW";
    t.color = {1, 1, 0, 1};
    t.center = at(540, 500);
    t.size = px(1000, 200);
    t.fontSize = 100.0f / 192;
    t.align = engine::TextAlign::Left;
    add(t);
    DrawText empty = t;
    empty.text = "";
    empty.center = at(540, 1000);
    add(empty);
    draw();
    // In a 540-wide output the rectangle spans x 20..520 and y 200..300.
    EXPECT_GT(count({255, 255, 0}, 20, 200, 270, 300), 200) << "text at the left";
    EXPECT_EQ(count({255, 255, 0}, 400, 200, 520, 300), 0) << "nothing at the right";
    EXPECT_EQ(count({255, 255, 0}, 0, 400, 540, 600), 0) << "the empty text draws nothing";
}

TEST_F(RendererPixels, LongTextsWrapInsideTheirWidth) {
    DrawText t;
    t.text = "many words that cannot fit on one line of this narrow box";
    t.color = {1, 1, 1, 1};
    t.center = at(540, 960);
    t.size = px(400, 600);
    t.fontSize = 60.0f / 192;
    add(t);
    draw();
    // The box spans output x 170..370: the wrapped lines stay within it.
    EXPECT_EQ(count({255, 255, 255}, 0, 300, 165, 700), 0);
    EXPECT_EQ(count({255, 255, 255}, 375, 300, 540, 700), 0);
    EXPECT_GT(count({255, 255, 255}, 170, 330, 370, 630), 300);
}

TEST_F(RendererPixels, AFittingTextShrinksIntoItsBoxOnOneLineOrWrapped) {
    // Output pixels: the box is 200 x 50 around (270, 480), x 170..370, y 455..505.
    const struct {
        const char* text;
        bool wrap;
        float boxHeight;
    } cases[] = {
        {"Extra word already collected", false, 100},
        {"Extra word already collected", true, 100},
        {"Unbreakablelongword", true, 200},  // wrapping cannot help: it shrinks on one line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool fit : {false, true}) {
            list.items.clear();
            DrawText t;
            t.text = c.text;
            t.color = {1, 1, 1, 1};
            t.center = at(540, 960);
            t.size = px(400, c.boxHeight);
            t.fontSize = 80.0f / 192;
            t.wrap = c.wrap;
            t.fit = fit;
            t.minFontSize = 10.0f / 192;
            add(t);
            SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
            draw();
            const int half = static_cast<int>(c.boxHeight / 4);
            const int outside = count({255, 255, 255}, 0, 0, 168, 960) + count({255, 255, 255}, 372, 0, 540, 960) +
                                count({255, 255, 255}, 0, 0, 540, 480 - half - 2) +
                                count({255, 255, 255}, 0, 480 + half + 2, 540, 960);
            if (fit) {
                EXPECT_EQ(outside, 0) << "fitted: nothing outside the box";
                EXPECT_GT(count({255, 255, 255}, 170, 480 - half, 370, 480 + half), 60) << "and it shows";
            } else {
                EXPECT_GT(outside, 0) << "at its design size it runs out of the box";
            }
        }
    }
}

TEST_F(RendererPixels, OverlaysDrawOverTheItemsFadedAndScaledAboutTheirCentre) {
    add(rect(540, 960, 1080, 1920, kBlue));
    auto picture = std::make_shared<std::vector<DrawItem>>();
    DrawItem red;
    red.shape = rect(540, 960, 1080, 1920, kRed);
    picture->push_back(red);
    const struct {
        float alpha, scale;
        Rgb centre, corner;
    } cases[] = {
        {1, 1, {255, 0, 0}, {255, 0, 0}},
        {0.5f, 1, {128, 0, 128}, {128, 0, 128}},
        {1, 0.5f, {255, 0, 0}, {0, 0, 255}},  // half the size about the centre: corners show below
        {0, 1, {0, 0, 255}, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alpha) + " " + std::to_string(c.scale));
        list.overlays = {engine::DrawOverlay{7, picture, c.alpha, c.scale, at(540, 960)}};
        draw();
        EXPECT_TRUE(near(ref(540, 960), c.centre, 12));
        EXPECT_TRUE(near(ref(40, 40), c.corner, 12));
    }
}

// An overlay draws at its place among the items: what comes after it there is drawn over it,
// unfaded; with no place (past the end) it covers every item.
TEST_F(RendererPixels, OverlaysDrawAtTheirPlaceAmongTheItems) {
    add(rect(540, 960, 1080, 1920, kBlue));
    add(rect(540, 960, 200, 200, kGreen));  // a counter, above the panel
    auto picture = std::make_shared<std::vector<DrawItem>>();
    DrawItem red;
    red.shape = rect(540, 960, 1080, 1920, kRed);
    picture->push_back(red);
    const struct {
        std::size_t before;
        Rgb counter, around;
    } cases[] = {
        {1, {0, 255, 0}, {128, 0, 128}},
        {0, {0, 255, 0}, {0, 0, 255}},  // before everything: the backdrop covers it
        {2, {128, 128, 0}, {128, 0, 128}},
        {engine::kNoPlace, {128, 128, 0}, {128, 0, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        list.overlays = {engine::DrawOverlay{9, picture, 0.5f, 1, at(540, 960), false, c.before}};
        draw();
        EXPECT_TRUE(near(ref(540, 960), c.counter, 12));
        EXPECT_TRUE(near(ref(40, 40), c.around, 12));
    }
}

// A panel's picture is copied only where its items drew; around them its dim is filled in
// the colour the picture holds there, so the fade shows no seam where the copy ends, and
// nothing the items drew (a turned one's corners) is cut off.
TEST_F(RendererPixels, APanelsPictureFadesTheSameInsideAndAroundWhatItsItemsDrew) {
    add(rect(540, 960, 1080, 1920, kBlue));
    auto picture = std::make_shared<std::vector<DrawItem>>();
    const auto item = [&](DrawQuad q) {
        DrawItem i;
        i.shape = q;
        picture->push_back(i);
    };
    item(rect(540, 960, 1400, 2200, {0.1f, 0.2f, 0.4f, 0.65f}));  // the dim, past every edge
    item(rect(540, 960, 400, 400, kRed));                         // the card
    DrawQuad turned = rect(180, 1700, 100, 100, kGreen);
    turned.rotation = 45;
    item(turned);
    DrawQuad turnedPicture = turned;  // the same, a picture tinted green
    turnedPicture.picture = white;
    turnedPicture.center = at(900, 1700);
    item(turnedPicture);
    for (const float alpha : {1.0f, 0.5f, 0.2f}) {
        SCOPED_TRACE(alpha);
        list.overlays = {engine::DrawOverlay{11, picture, alpha, 1, at(540, 960)}};
        draw();
        const Rgb inside = ref(540, 1400);  // only the dim, among the items' part
        const Rgb outside = ref(100, 100);  // only the dim, around it
        EXPECT_TRUE(near(inside, outside, 2)) << inside.r << "," << inside.g << "," << inside.b << " / "
                                              << outside.r << "," << outside.g << "," << outside.b;
        EXPECT_TRUE(near(ref(1040, 1880), outside, 2));
        EXPECT_FALSE(near(outside, {0, 0, 255}, 8)) << "the dim shows";
        EXPECT_TRUE(near(ref(540, 960), {static_cast<int>(std::lround(255 * alpha)), 0,
                                         static_cast<int>(std::lround(255 * (1 - alpha)))}, 12));
        // The turned squares' outer corners, 70 pixels beside their centres: the left and
        // right ends of what the items drew.
        for (const float x : {180.0f - 64, 900.0f + 64}) EXPECT_GT(ref(x, 1700).g, 40) << x << " cut off";
    }
}

// A whole frame (a screen cross-fade's picture) is kept as it was shown: where nothing
// covered it, it was black, and that black fades too; a panel's picture is clear there.
TEST_F(RendererPixels, AWholeFrameOverlayFadesItsBlackAPanelsIsClearThere) {
    add(rect(540, 960, 1080, 1920, kBlue));
    auto picture = std::make_shared<std::vector<DrawItem>>();
    DrawItem red;
    red.shape = rect(540, 480, 1080, 960, kRed);  // the top half only
    picture->push_back(red);
    const struct {
        bool opaque;
        float alpha;
        Rgb top, bottom;
    } cases[] = {
        {true, 1, {255, 0, 0}, {0, 0, 0}},
        {true, 0.5f, {128, 0, 128}, {0, 0, 128}},
        {true, 1, {255, 0, 0}, {0, 0, 0}},  // full strength again, the same picture
        {false, 1, {255, 0, 0}, {0, 0, 255}},
        {false, 0.5f, {128, 0, 128}, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opaque ? "whole frame " : "panel ") + std::to_string(c.alpha));
        const std::uint64_t id = c.opaque ? 1 : 2;  // a panel's picture is another one
        list.overlays = {engine::DrawOverlay{id, picture, c.alpha, 1, at(540, 960), c.opaque}};
        draw();
        EXPECT_TRUE(near(ref(540, 300), c.top, 12));
        EXPECT_TRUE(near(ref(540, 1500), c.bottom, 12));
    }
}

TEST_F(RendererPixels, LinesGoThroughTheirPoints) {
    DrawLine l;
    l.points = {at(100, 100), at(900, 100), at(900, 1800)};
    l.width = 40.0f / 192;
    l.color = {0, 1, 0, 1};
    add(l);
    draw();
    EXPECT_TRUE(near(ref(500, 100), {0, 255, 0}));
    EXPECT_TRUE(near(ref(900, 1000), {0, 255, 0}));
    EXPECT_TRUE(near(ref(500, 400), {0, 0, 0}));
}

TEST_F(RendererPixels, AWideWindowShowsTheWorldBesideTheFrameAndBlackWhereNothingIs) {
    open(1080, 960);  // the design is 540 wide in the middle, 270 more each side
    add(rect(540, 960, 3000, 3000, kRed));  // far larger than the screen: reaches every edge
    add(rect(540, 960, 1080, 1920, kGreen));  // the design's frame
    add(rect(-300, 960, 200, 200, kBlue));    // left of the frame: output x 70 to 170
    draw();
    EXPECT_TRUE(near(pixel(540, 480), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(2, 480), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(1077, 2), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(120, 480), {0, 0, 255}));
    list.items.clear();
    add(rect(540, 960, 1080, 1920, kGreen));
    draw();
    EXPECT_TRUE(near(pixel(100, 480), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(1000, 480), {0, 0, 0}));
}

TEST_F(RendererPixels, MissingPictureIsLoggedOnceAndDrawsNothing) {
    auto missing = std::make_shared<engine::Picture>(engine::Picture{"gone", dir / "gone.svg", {10, 10}});
    DrawQuad q = rect(540, 960, 200, 200, kRed);
    q.picture = missing;
    add(q);
    draw();
    draw();
    EXPECT_TRUE(near(ref(540, 960), {0, 0, 0}));
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.find("picture 'gone'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(RendererPixels, CachesKeepWhatIsDrawnAndDropWhatIsNot) {
    DrawQuad q = rect(540, 960, 200, 200, kRed);
    q.picture = white;
    add(q);
    DrawText t;
    t.text = "Hello";
    t.center = at(540, 300);
    t.size = px(600, 100);
    t.fontSize = 50.0f / 192;
    add(t);
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(renderer->cachedPictures(), 1u) << "one texture while the size stays";
    EXPECT_EQ(renderer->cachedTexts(), 1u);
    // The label's rectangle grows (a tween): the text still fits on one line, nothing new.
    for (int i = 0; i < 10; ++i) {
        std::get<DrawText>(list.items.back().shape).size = px(600.0f + 10.0f * static_cast<float>(i), 100);
        draw();
    }
    EXPECT_EQ(renderer->cachedTexts(), 1u);
    list.items.clear();
    for (std::uint64_t i = 0; i < sdl::DrawListRenderer::kEvictAfterFrames + 120; ++i) draw();
    EXPECT_EQ(renderer->cachedPictures(), 0u);
    EXPECT_EQ(renderer->cachedTexts(), 0u);
}

// A card growing in (a look's scale passing from 0.88 to 1): its picture and its fitted text
// are made once, at rest, and drawn scaled to each size on the way; nothing new is rasterised
// or laid out every frame.
TEST_F(RendererPixels, ASizeThatPassesIsDrawnFromWhatWasMadeAtRest) {
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const float k = 0.88f + 0.01f * static_cast<float>(i);
        list.items.clear();
        DrawQuad q = rect(540, 960, 400 * k, 400 * k, kRed);
        q.picture = white;
        q.lookScale = k;
        add(q);
        DrawText t;
        t.text = "Go";
        t.color = {0, 0, 1, 1};
        t.center = at(540, 960);
        t.size = px(300 * k, 100 * k);
        t.fontSize = 60 * k / 192;
        t.fit = true;
        t.lookScale = k;
        add(t);
        draw();
        const float half = 200 * k;
        EXPECT_TRUE(near(ref(540 + half - 6, 960), {255, 0, 0}, 12)) << "the picture reaches its drawn size";
        EXPECT_TRUE(near(ref(540 + half + 6, 960), {0, 0, 0}, 12)) << "and no further";
        EXPECT_TRUE(near(ref(540, 960 - half + 6), {255, 0, 0}, 12));
        EXPECT_GT(count({0, 0, 255}, 230, 440, 310, 520), 40) << "the text shows";
    }
    EXPECT_EQ(renderer->cachedPictures(), 1u);
    EXPECT_EQ(renderer->cachedTexts(), 1u);
}

TEST_F(RendererPixels, PicturesAreMadeAtTheSizeTheyAreDrawn) {
    sdl::PictureCache cache(sdlRenderer, log);
    const auto small = cache.get(*white, 53, 53, 1);
    ASSERT_NE(small.texture, nullptr);
    EXPECT_EQ(small.width, 53);
    EXPECT_EQ(small.height, 53);
    const auto wide = cache.get(*white, 700, 300, 1);
    EXPECT_EQ(wide.width, 700) << "covers the larger side";
    EXPECT_EQ(wide.height, 700) << "and keeps the picture's own shape";
    EXPECT_EQ(cache.get(*white, 53.2f, 52.8f, 2).texture, small.texture) << "same pixel size";
    // A size that changes every frame (a tween): a few new textures a frame, then the nearest.
    for (int i = 0; i < sdl::PictureCache::kNewTexturesPerFrame; ++i)
        EXPECT_EQ(cache.get(*white, 100.0f + static_cast<float>(i), 100, 3).width, 100 + i);
    EXPECT_EQ(cache.get(*white, 120, 120, 3).width, 100 + sdl::PictureCache::kNewTexturesPerFrame - 1);
    EXPECT_NEAR(cache.get(*white, 120, 120, 4).width, 120, 1) << "made on the next frame";
    EXPECT_LE(cache.get(*white, 1e6f, 1e6f, 5).width, sdl::PictureCache::kMaxEdge);
    // Shown in part (a background cut to the window): only that part is made, at its size.
    const auto middle = cache.get(*white, 400, 100, 6, sdl::PicturePart{0.375f, 0, 0.625f, 1});
    EXPECT_TRUE(middle.cut);
    EXPECT_EQ(middle.width, 100);
    EXPECT_EQ(middle.height, 100);
    EXPECT_FALSE(cache.get(*white, 400, 400, 6).cut) << "shown whole, it is made whole";
}

TEST(TextSizeSteps, ExactWhenSmallThenInSteps) {
    EXPECT_EQ(sdl::TextCache::sizeStep(0.4f), 0);
    EXPECT_EQ(sdl::TextCache::sizeStep(12.4f), 12);
    EXPECT_EQ(sdl::TextCache::sizeStep(32), 32);
    EXPECT_EQ(sdl::TextCache::sizeStep(64), 64);
    EXPECT_EQ(sdl::TextCache::sizeStep(65), 64) << "a tween from 64 to 65 px renders nothing new";
    EXPECT_LE(sdl::TextCache::sizeStep(1e9f), sdl::TextCache::kMaxPixelSize);
}

}  // namespace

namespace {

// A picture half red, half transparent: its raster is easy to tell from another's.
void writeHalfRed(const std::filesystem::path& file, const char* colour = "#FF0000") {
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                        << R"(<rect width="50" height="100" fill=")" << colour << R"("/></svg>)";
}

// An opaque blue PNG of that size in place of a stored raster.
void writeBluePng(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(blue, nullptr);
    SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(blue, file.string().c_str()), 0);
    SDL_FreeSurface(blue);
}

TEST_F(RendererPixels, RastersKeptOnDiskComeBackAsTheyWereAndOnlyForTheSamePicture) {
    const std::filesystem::path kept = dir / "rasters";
    const std::filesystem::path file = dir / "half.svg";
    writeHalfRed(file);
    const engine::Picture half{"half", file, engine::readPictureSize(file)};
    auto firstRun = std::make_unique<sdl::PictureCache>(sdlRenderer, log);
    firstRun->useRasterCache(kept);
    ASSERT_NE(firstRun->get(half, 80, 80, 1).texture, nullptr);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1) << "one raster stored";
    const std::filesystem::path raster = std::filesystem::directory_iterator(kept)->path();
    EXPECT_EQ(raster.extension(), ".png");
    EXPECT_LT(std::filesystem::file_size(raster), 80u * 80u * 4u / 4u) << "compressed";

    // Another run reads the raster instead of rasterising: other pixels in the stored file
    // show that they are what gets drawn.
    writeBluePng(raster, 80, 80);
    sdl::PictureCache secondRun(sdlRenderer, log);
    secondRun.useRasterCache(kept);
    const auto texture = secondRun.get(half, 80, 80, 1);
    ASSERT_NE(texture.texture, nullptr);
    EXPECT_TRUE(texture.opaque) << "the stored raster, not the picture";

    struct Case {
        std::string what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the picture is edited", [&] { writeHalfRed(file, "#00FF00"); }},
        {"the raster is cut short", [&] { std::filesystem::resize_file(raster, std::filesystem::file_size(raster) / 2); }},
        {"the raster has another size", [&] { writeBluePng(raster, 40, 40); }},
        {"the raster is no picture", [&] { std::ofstream(raster, std::ios::trunc) << "not a png"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeHalfRed(file);
        std::filesystem::remove_all(kept);
        firstRun = std::make_unique<sdl::PictureCache>(sdlRenderer, log);
        firstRun->useRasterCache(kept);
        ASSERT_NE(firstRun->get(half, 80, 80, 1).texture, nullptr);
        writeBluePng(raster, 80, 80);
        c.change();
        sdl::PictureCache next(sdlRenderer, log);
        next.useRasterCache(kept);
        const auto t = next.get(half, 80, 80, 1);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_FALSE(t.opaque) << "rasterised again: half of it is transparent";
    }
}

// A raster of noise (it does not compress away), of its own colour.
SDL_Surface* noise(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < s->pitch * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        px[i] = static_cast<Uint8>(seed >> 16);
    }
    return s;
}

TEST(RasterCacheOnDisk, StaysUnderItsCapAndWritesNothingWhileHeld) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ww_raster_cap_" + std::to_string(getpid()));
    fs::remove_all(folder);
    SDL_Surface* raster = noise(64, 64, 1);  // about 16 KB as a PNG
    const std::string a = "<svg a/>", b = "<svg b/>", c = "<svg c/>";
    {
        sdl::RasterCache sizing(folder);
        ASSERT_TRUE(sizing.store("sizing", *raster));
    }
    const std::uintmax_t one = sdl::RasterCache(folder).bytesOnDisk();
    fs::remove_all(folder);
    sdl::RasterCache cache(folder, one * 5 / 2);  // room for two
    fs::create_directories(folder);
    std::ofstream(folder / "0123456789abcdef-64x64.rgba") << "raw pixels of an older run";
    ASSERT_TRUE(cache.store(a, *raster));
    ASSERT_TRUE(cache.store(b, *raster));
    EXPECT_FALSE(fs::exists(folder / "0123456789abcdef-64x64.rgba")) << "an older kind of raster goes";
    // a and b were written long ago; a is read now, so b is the longest unused.
    for (const auto& entry : fs::directory_iterator(folder))
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    SDL_Surface* readBack = cache.load(a, 64, 64);
    ASSERT_NE(readBack, nullptr);
    SDL_FreeSurface(readBack);
    ASSERT_TRUE(cache.store(c, *raster));
    EXPECT_LE(cache.bytesOnDisk(), one * 5 / 2);
    auto present = [&](const std::string& bytes) {
        SDL_Surface* s = cache.load(bytes, 64, 64);
        if (s != nullptr) SDL_FreeSurface(s);
        return s != nullptr;
    };
    EXPECT_TRUE(present(a));
    EXPECT_FALSE(present(b)) << "the longest unused went first";
    EXPECT_TRUE(present(c));

    // While a save waits for the disk, the cache writes nothing.
    const std::uintmax_t before = cache.bytesOnDisk();
    cache.allowWrites(false);
    EXPECT_FALSE(cache.store(b, *raster));
    EXPECT_EQ(cache.bytesOnDisk(), before);
    EXPECT_FALSE(present(b));
    cache.allowWrites(true);
    EXPECT_TRUE(cache.store(b, *raster));
    SDL_FreeSurface(raster);
    fs::remove_all(folder);
}

// Made away from the draw: a picture not yet made is not drawn (nor made) in the frame that
// first shows it, comes a frame later, and one drawn at another size meanwhile is drawn
// scaled from the nearest size made. Prepared ahead, it is there in the first frame.
TEST_F(RendererPixels, DeferredPicturesAreNeverMadeInTheDraw) {
    renderer->deferPictures(false);  // the worker's work done between frames, as in the browser
    const engine::DrawQuad back = rect(540, 960, 1080, 1920, kBlue);
    DrawQuad picture = rect(540, 960, 400, 400, {1, 1, 1, 1});
    picture.picture = white;
    list.items.clear();
    add(back);
    add(picture);
    draw();
    EXPECT_TRUE(near(ref(540, 960), {0, 0, 255})) << "not made in the draw";
    EXPECT_TRUE(renderer->preparing());
    draw();
    EXPECT_TRUE(near(ref(540, 960), {255, 255, 255})) << "made between the frames";
    EXPECT_FALSE(renderer->preparing());
    // Another size: the nearest made stands in at once.
    list.items.pop_back();
    picture.size = px(600, 600);
    add(picture);
    draw();
    EXPECT_TRUE(near(ref(540 + 250, 960), {255, 255, 255})) << "scaled from 400 px to 600";

    // Prepared for a screen before its first frame.
    open(540, 960);
    renderer->deferPictures(false);
    list.items.clear();
    add(back);
    picture.size = px(300, 300);
    add(picture);
    renderer->beginScreen();
    renderer->prepare(list, camera, box);
    renderer->finishPreparing(list, camera, box, 5.0);
    EXPECT_FALSE(renderer->preparing());
    draw();
    EXPECT_TRUE(near(ref(540, 960), {255, 255, 255}));
}

// A new screen's pictures come first: what the last screen asked for and the worker has not
// begun (its hidden panels, the sizes its motion passed through) is dropped, so one frame's
// work makes the new screen's picture however long the backlog. The screen shows in full
// only when every picture is drawn from its own size, not from a stand-in.
TEST_F(RendererPixels, ANewScreensPicturesComeBeforeTheLastScreensBacklog) {
    renderer->deferPictures(false);
    engine::DrawList backlog;
    for (int i = 0; i < 300; ++i) {
        DrawQuad q = rect(540, 960, 1000 + static_cast<float>(i), 1000 + static_cast<float>(i), {1, 1, 1, 1});
        q.picture = white;
        DrawItem item;
        item.shape = q;
        backlog.items.push_back(item);
    }
    renderer->beginScreen();
    renderer->prepare(backlog, camera, box);
    list.items.clear();
    add(rect(540, 960, 1080, 1920, kBlue));
    DrawQuad picture = rect(540, 960, 300, 300, {1, 1, 1, 1});
    picture.picture = white;
    add(picture);
    renderer->beginScreen();
    renderer->prepare(list, camera, box);
    EXPECT_FALSE(renderer->showsInFull(list, camera, box));
    draw();
    EXPECT_TRUE(renderer->showsInFull(list, camera, box)) << "made in the first frame's share of work";
    draw();
    EXPECT_TRUE(near(ref(540, 960), {255, 255, 255}));
    // Drawn at a size not made, it stands in: not in full until its own size comes.
    list.items.pop_back();
    picture.size = px(500, 500);
    add(picture);
    EXPECT_FALSE(renderer->showsInFull(list, camera, box));
    draw();
    draw();
    EXPECT_TRUE(renderer->showsInFull(list, camera, box));
}

TEST_F(RendererPixels, OpaquePicturesCoverWhatIsBelowAndTransparentOnesStillBlend) {
    const std::filesystem::path file = dir / "half.svg";
    writeHalfRed(file);
    auto half = std::make_shared<engine::Picture>(engine::Picture{"half", file, engine::readPictureSize(file)});
    struct Case {
        std::string what;
        engine::PictureRef picture;
        Color tint;
        Rgb left, right;  // inside the picture's left and right halves, over blue
    };
    const Case cases[] = {
        {"opaque, full strength", white, {1, 1, 1, 1}, {255, 255, 255}, {255, 255, 255}},
        {"opaque, half strength", white, {1, 1, 1, 0.5f}, {128, 128, 255}, {128, 128, 255}},
        {"half transparent", half, {1, 1, 1, 1}, {255, 0, 0}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.items.clear();
        add(rect(540, 960, 600, 600, kBlue));
        DrawQuad q = rect(540, 960, 400, 400, c.tint);
        q.picture = c.picture;
        add(q);
        draw();
        EXPECT_TRUE(near(ref(440, 960), c.left, 12));
        EXPECT_TRUE(near(ref(640, 960), c.right, 12));
    }
}

TEST_F(RendererPixels, WhatTheLatestFrameDidNotDrawCanBeDroppedAtOnce) {
    DrawQuad q = rect(540, 960, 200, 200, kRed);
    q.picture = white;
    add(q);
    draw();
    list.items.clear();
    DrawText t;
    t.text = "Next screen";
    t.center = at(540, 300);
    t.size = px(600, 100);
    t.fontSize = 50.0f / 192;
    add(t);
    draw();
    ASSERT_EQ(renderer->cachedPictures(), 1u) << "kept for a while as a rule";
    renderer->dropUnused();
    EXPECT_EQ(renderer->cachedPictures(), 0u);
    EXPECT_EQ(renderer->cachedTexts(), 1u) << "drawn in the latest frame";
}

}  // namespace

namespace {

TEST_F(RendererPixels, APictureScaledByATweenKeepsOneSpareSizeBesideThoseDrawnNow) {
    sdl::PictureCache cache(sdlRenderer, log);
    // Two objects show the picture at two sizes every frame; a third is scaled frame by frame.
    const SDL_Texture* small = cache.get(*white, 60, 60, 1).texture;
    const SDL_Texture* large = cache.get(*white, 200, 200, 1).texture;
    for (std::uint64_t frame = 1; frame <= 20; ++frame) {
        ASSERT_EQ(cache.get(*white, 60, 60, frame).texture, small) << "frame " << frame;
        ASSERT_EQ(cache.get(*white, 200, 200, frame).texture, large) << "frame " << frame;
        ASSERT_NE(cache.get(*white, 100.0f + 5.0f * static_cast<float>(frame), 100, frame).texture, nullptr);
        EXPECT_LE(cache.size(), 3u + sdl::PictureCache::kSpareSizesPerPicture) << "frame " << frame;
    }
}

}  // namespace
