// Frames drawn over still layers (the items that stayed the same drawn once into a layer,
// and a screen change's picture taken from it) are, pixel for pixel, the frames drawn in
// full: the shipped screens' motion drawn by one renderer with layers and one without.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// A renderer on a surface of its own, in the pixel format of a software window.
struct Output {
    Output(int w, int h, platform::Log& log, bool layers) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<sdl::DrawListRenderer>(
            sdlRenderer, log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
        renderer->useStillLayers(layers);
        renderer->deferPictures(false);
        box.resize(w, h, w, h);
    }
    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // Every picture made at its own size first, as a screen's are before it shows: no
    // picture drawn from another size while it is made (which would differ with when each
    // renderer made it, not with how it draws).
    void draw(const engine::DrawList& list, const engine::Camera& camera) {
        renderer->prepare(list, camera, box);
        for (const engine::DrawOverlay& o : list.overlays) renderer->prepare({*o.items, {}}, camera, box);
        renderer->finishPreparing(list, camera, box, 10.0);
        renderer->draw(list, camera, box);
        SDL_RenderFlush(sdlRenderer);
    }
    // The first pixel whose colour differs, or -1.
    long firstDifference(const Output& other) const {
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b = static_cast<const Uint32*>(other.surface->pixels) + y * other.surface->pitch / 4;
            for (int x = 0; x < surface->w; ++x)
                if ((a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu)) return static_cast<long>(y) * surface->w + x;
        }
        return -1;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> renderer;
    sdl::Letterbox box;
};

TEST(StillLayers, FramesOfTheShippedMotionAreThoseOfFullRedraws) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        testing_support::HeadlessWorld game;
        game.world().setScreenFade(0.25f);
        platform::CapturingLog log;
        Output layered(540, 960, log, true);
        Output full(540, 960, log, false);
        std::size_t framesOverALayer = 0;
        int frame = 0;
        auto frames = [&](int n, const std::string& what) {
            for (int i = 0; i < n; ++i, ++frame) {
                game.step();
                const engine::DrawList list = game.drawList();
                layered.draw(list, game.world().camera());
                full.draw(list, game.world().camera());
                if (layered.renderer->stillItems() > 0) ++framesOverALayer;
                ASSERT_EQ(layered.firstDifference(full), -1) << what << ", frame " << frame;
            }
        };
        game.load("HomeScreen");
        frames(40, "the daily reward panel growing in");
        game.tap("CollectBtn");
        frames(90, "the reward collected: the panel closing, its coins flying");
        game.world().loadScreen("levels");
        frames(40, "the cross-fade to the level selection");
        game.tap("1");
        frames(90, "the cross-fade to the puzzle, its grid sliding in");
        EXPECT_GT(framesOverALayer, 100u) << "the layers were used";
    }
    TTF_Quit();
}

}  // namespace
