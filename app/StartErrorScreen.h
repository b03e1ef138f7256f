#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Log;
}

namespace sdl {
class DrawListRenderer;
class SdlWindow;
}  // namespace sdl

namespace app {

// The start-up failure in the window, until the player closes it: one frame when the run is
// automated (or in the browser, where the page shows it as its own text). A renderer is made
// when there is none yet; `screenshot`, when named, is written from the frame.
void showStartError(sdl::SdlWindow& window, std::unique_ptr<sdl::DrawListRenderer>& renderer, platform::Log& log,
                    const std::string& message, const std::filesystem::path& screenshot, bool automated);

}  // namespace app
