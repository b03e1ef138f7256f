/*
 * Shows a start-up failure by building one fixed draw list by hand, with no world behind it, and
 * presenting it again after each event until one closes the window.
 */
#include "app/StartErrorScreen.h"

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/ui/DrawList.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/SdlWindow.h"

namespace app {

namespace {

// The message's frame: a veil over the window, a title and the message.
engine::DrawList errorFrame(const engine::Camera& camera, const std::string& message) {
    // Positions and sizes below are in reference pixels; dividing by this turns sizes into the
    // world units that the list holds.
    const float unit = camera.pixelsPerUnit();
    engine::DrawList list;
    auto text = [&](const std::string& s, float y, float height, float pixels) {
        engine::DrawText t;
        t.text = s;
        t.color = {1, 1, 1, 1};
        t.center = camera.screenToWorld({540, y}).xy();
        t.size = {940 / unit, height / unit};
        t.fontSize = pixels / unit;
        list.items.push_back({0, 0, "StartError", t});
    };
    engine::DrawQuad veil;
    veil.color = {0.12f, 0.14f, 0.2f, 1};
    veil.center = camera.screenToWorld({540, 960}).xy();
    veil.size = {1080 / unit, 1920 / unit};
    list.items.push_back({0, 0, "StartError", veil});
    text("Wordwheel can't start", 640, 140, 72);
    // Centred at 1000 and 560 high, the message spans 720 to 1280, just clear of the title's 570
    // to 710.
    text(message, 1000, 560, 40);
    return list;
}

}  // namespace

void showStartError(sdl::SdlWindow& window, std::unique_ptr<sdl::DrawListRenderer>& renderer, platform::Log& log,
                    const std::string& message, const std::filesystem::path& screenshot, bool automated) {
    if (!renderer)
        renderer = std::make_unique<sdl::DrawListRenderer>(
            window.renderer(), log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
    engine::Camera camera;
    // The camera keeps the reference size whatever the window's, so the list is built once and
    // only the letterbox is updated per pass.
    camera.setViewport(sdl::Letterbox::kReferenceWidth, sdl::Letterbox::kReferenceHeight);
    const engine::DrawList list = errorFrame(camera, message);
    for (bool open = true; open;) {
        window.updateLetterbox();
        renderer->draw(list, camera, window.letterbox());
        // Read before presenting, as SDL leaves the back buffer undefined afterwards.
        if (!screenshot.empty()) window.saveScreenshot(screenshot.string());
        SDL_RenderPresent(window.renderer());
        if (automated) break;
        SDL_Event e;
        // Sleeps until an event comes; 0 is an error and ends the loop.
        if (SDL_WaitEvent(&e) == 0) break;
        open = !(e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING ||
                 (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE));
    }
}

}  // namespace app
