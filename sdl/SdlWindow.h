#pragma once
#include <string>

#include "sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {
class Log;
}

namespace sdl {

// The game's window and its renderer: portrait, resizable, high-DPI aware, vsync where the
// renderer offers it. Also starts and stops SDL's video, SDL_image and SDL_ttf.
class SdlWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        std::string title = "Wordwheel";
    };

    // Throws std::runtime_error when SDL's video, the window or a renderer cannot be had.
    SdlWindow(const Settings& settings, platform::Log& log);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // True when presenting waits for the display, so the loop need not pace itself.
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }

    // Reads the window's current point and pixel sizes into the letterbox.
    void updateLetterbox();
    const Letterbox& letterbox() const { return letterbox_; }

    // Writes what the renderer holds now (before presenting) to a PNG file; false, with a log
    // line, when that fails.
    bool saveScreenshot(const std::string& file);

private:
    platform::Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool imageStarted_ = false;
    bool ttfStarted_ = false;
    std::string rendererName_;
    Letterbox letterbox_;
};

}  // namespace sdl
