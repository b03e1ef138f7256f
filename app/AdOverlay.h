#pragma once
#include <optional>
#include <string>

#include "engine/Math.h"
#include "sdl/PointerSink.h"

namespace engine {
class Camera;
struct DrawList;
}  // namespace engine

namespace platform {
class SimulatedAdNetwork;
}

namespace app {

// Shows the simulated ad network's ads over the game, as a phone would: a banner strip along
// the bottom of the window and full-screen test ads (interstitials, rewarded videos) over the
// whole window, with a close button in its top right corner that the player presses. While a
// full-screen ad is up it takes every press and the back key; the banner takes presses on
// itself. Everything else goes on to the game.
class AdOverlay final : public sdl::PointerSink {
public:
    // Reference pixels (1080 x 1920, origin top left).
    static constexpr float kBannerHeight = 150;  // 50 network units at 3 pixels each
    // The close button's centre on the design's own window shape; on another it keeps the
    // same distance from the window's top right corner.
    static constexpr engine::Vec2 kCloseCentre{975, 105};
    static constexpr float kCloseSize = 144;  // 48 dp, a finger-sized tap
    // How long the banner takes to slide in from the window's bottom edge (or the game to
    // take its room back), the game's bottom-anchored objects rising with it.
    static constexpr float kSlideSeconds = 0.25f;

    AdOverlay(platform::SimulatedAdNetwork& network, sdl::PointerSink& next)
        : network_(network), next_(next) {}

    // Takes the part of the window the camera sees (the design's frame until then) as the
    // place to draw and press the ads, and gives the camera the banner's bottom inset: the
    // banner's height while it shows, else 0, eased over kSlideSeconds when the banner comes
    // or goes (the world's step moves it on). The banner is drawn and pressed where the
    // inset stands: it slides up from the window's edge with the game. Once a frame before
    // the world's step, and again before drawing.
    void placeOn(engine::Camera& camera);

    void pointerDown(int finger, engine::Vec2 reference) override;
    void pointerMove(int finger, engine::Vec2 reference) override;
    void pointerUp(int finger) override;
    void backKey() override;

    // Adds the banner and the full-screen ad, if shown, on top of what the game draws.
    void appendTo(engine::DrawList& list, const engine::Camera& camera) const;

    // Points for scripts: "AdClose" (the close button) and "AdBanner", while they show.
    std::optional<engine::Vec2> pointOf(const std::string& name) const;

private:
    enum class Target { None, Close, FullScreen, Banner };
    engine::Vec2 closeCentre() const;
    engine::Vec2 bannerCentre() const;
    bool inClose(engine::Vec2 p) const;
    bool inBanner(engine::Vec2 p) const;

    platform::SimulatedAdNetwork& network_;
    sdl::PointerSink& next_;
    int finger_ = -1;  // the finger whose press the overlay took
    Target pressed_ = Target::None;
    engine::Vec2 last_{};
    engine::Vec2 visibleMin_{0, 0};
    engine::Vec2 visibleMax_{1080, 1920};
    float shown_ = 0;  // how much of the banner's height is above the window's bottom edge
};

}  // namespace app
