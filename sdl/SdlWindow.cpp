/*
 * Brings up SDL video, a window and a renderer, and hands their sizes to the letterbox. The
 * constructor runs in a fixed order: hints, video, window, renderer, then the PNG and font
 * libraries. Without video, window or renderer it throws, whereas a missing PNG or font library is
 * only logged. The destructor takes things down in reverse. updateLetterbox() runs once at
 * construction and has to be called again after a size change, since nothing here listens for one.
 */
#include "sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "platform/Log.h"

namespace sdl {

// A throw from here skips the destructor, so each failing step has to release by itself what the
// earlier ones made.
SdlWindow::SdlWindow(const Settings& s, platform::Log& log) : log_(log) {
    // With the trap on, Android's back button arrives as a key event (SDLK_AC_BACK) instead of
    // leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touches and mouse stay apart: the mouse is finger 0, touches are counted on their own.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Read when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // Headless, nobody looks at the window: the software renderer's frame stays in memory
    // instead of going through an OpenGL texture every present.
    const char* video = SDL_GetCurrentVideoDriver();
    const bool headless = video != nullptr && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0);
    if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.width, s.height, flags);
    if (window_ == nullptr) {
        // Copied first: the clean-up calls below may replace SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);

    // Tried from best to plainest: accelerated with vsync, any renderer with vsync, then whatever
    // SDL offers.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create a renderer: " + error);
    }
    // The flags tell what was granted, which may be less than was asked for; if the query fails,
    // vsync_ stays false.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name != nullptr ? info.name : "";
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // A window system that has no display to sync to reports vsync without waiting.
    if (headless) vsync_ = false;

    imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imageStarted_) log_.write(std::string("SDL_image without PNG: ") + IMG_GetError());
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) log_.write(std::string("SDL_ttf did not start, texts are not drawn: ") + TTF_GetError());
    updateLetterbox();
}

// Textures belong to the renderer and fonts to SDL_ttf, so whatever holds them must be destroyed
// before this window.
SdlWindow::~SdlWindow() {
    if (ttfStarted_) TTF_Quit();
    if (imageStarted_) IMG_Quit();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::updateLetterbox() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) SDL_GetWindowSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    letterbox_.resize(pw, ph, ww, wh);
}

bool SdlWindow::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        log_.write("screenshot " + file + " failed: " + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log_.write("screenshot " + file + " failed: " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    if (ok) {
        // The output has no transparency: store it opaque.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint8*>(surface->pixels);
        // The pitch is a row's length in bytes and may exceed w * 4. Alpha is the fourth byte of a
        // pixel, so pixel 2 of row 0 has it at 2 * 4 + 3 = 11.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    if (!ok) log_.write("screenshot " + file + " failed: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sdl
