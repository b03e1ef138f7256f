// The puzzle's motion draws only pictures made with its screen: the screen's pictures and those
// of its hidden objects are asked for as the program asks for them when a screen loads, and
// no frame of a bought letter's or a found word's flight, the solved grid's celebration or the level panel coming
// in asks for another (which the program would have to make, or leave out, in the frame).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/LetterTiles.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct Output {
    Output(int w, int h, platform::Log& log) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<sdl::DrawListRenderer>(
            sdlRenderer, log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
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
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> renderer;
    sdl::Letterbox box;
};

TEST(PreparedMotion, AFoundWordAndTheSolvedGridDrawOnlyPicturesMadeWithTheScreen) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        testing_support::HeadlessWorld game;
        platform::CapturingLog log;
        Output out(540, 960, log);
        engine::World& w = game.world();
        game.store.setInt("Coins", 1000);  // for a hint
        game.load("levels");
        game.tap("1");  // the first category's level 1: ABLE and LAB
        game.stepSeconds(1.5f);
        ASSERT_EQ(w.currentScreen(), "MainGamePlay");
        // As the program does for a new screen: its pictures, then its hidden objects'.
        out.renderer->beginScreen();
        out.renderer->prepare(game.drawList(), w.camera(), out.box);
        out.renderer->prepare(engine::buildHiddenDrawList(w), w.camera(), out.box);
        out.renderer->finishPreparing(game.drawList(), w.camera(), out.box, 10.0);
        out.renderer->draw(game.drawList(), w.camera(), out.box);
        ASSERT_FALSE(out.renderer->preparing());

        int frame = 0;
        int burstDrawn = 0;
        int flyingDrawn = 0;
        auto frames = [&](int n, const std::string& what) {
            for (int i = 0; i < n; ++i, ++frame) {
                game.step();
                const engine::DrawList list = game.drawList();
                for (const engine::DrawItem& item : list.items) {
                    burstDrawn += item.object == "BurstStar";
                    flyingDrawn += item.object == "FlyingLetter";
                }
                out.renderer->draw(list, w.camera(), out.box);
                ASSERT_FALSE(out.renderer->preparing()) << what << ": frame " << frame << " asked for a picture";
            }
        };
        auto spell = [&](const std::string& word) {
            const engine::TileSpelling spelling = engine::spellOnTiles(engine::tilesOnShow(w), word);
            ASSERT_TRUE(spelling.spelled()) << word;
            engine::Input& input = w.input();
            input.pointerDown(0, w.camera().worldToScreen(spelling.path.front()->position()));
            frames(1, word);
            for (std::size_t k = 1; k < spelling.path.size(); ++k) {
                input.pointerMove(0, w.camera().worldToScreen(spelling.path.at(k)->position()));
                frames(1, word);
            }
            input.pointerUp(0);
        };
        game.tap("HintBtn");
        frames(40, "a bought letter flying");
        spell("ABLE");
        frames(60, "ABLE's letters flying");
        spell("LAB");
        frames(150, "LAB's letters, the solved grid's celebration, the level panel");
        EXPECT_GT(flyingDrawn, 0) << "letters flew on their tiles";
        EXPECT_GT(burstDrawn, 0) << "the burst was drawn";
    }
    TTF_Quit();
}

}  // namespace
