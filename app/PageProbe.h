#pragma once
#include <memory>

namespace engine {
class World;
}
namespace sdl {
class SdlWindow;
}

namespace app {

// In the browser, lets the page ask the running game where its objects are on the canvas
// (by name, and the wheel's tiles by letter), so that a test in the browser can touch them
// as a player would. Elsewhere there is no page: attach gives nothing.
class PageProbe {
public:
    // The probe answers while it lives; the world and the window must outlive it.
    static std::unique_ptr<PageProbe> attach(engine::World& world, const sdl::SdlWindow& window);
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

private:
    PageProbe() = default;
};

}  // namespace app
