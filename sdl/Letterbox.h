#pragma once
#include "engine/Math.h"

namespace sdl {

// Fits the design's reference frame (1080 x 1920 pixels) into the renderer's output, as large
// as it goes while keeping its shape, centred. The rest of the output still shows the world
// (the visible area reaches past the frame there) for backgrounds and objects anchored to
// the window's edges. Also maps window points (what mouse events give) to output pixels,
// which differ on high-DPI screens.
class Letterbox {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };

    Letterbox();
    // Output size in pixels and window size in points; zero or negative sizes count as 1.
    void resize(int outputWidth, int outputHeight, int windowWidth, int windowHeight);

    // Output pixels per reference pixel.
    float scale() const { return scale_; }
    // Where the reference frame lies in the output, in output pixels.
    Rect viewport() const { return viewport_; }
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }

    engine::Vec2 referenceToOutput(engine::Vec2 reference) const;
    engine::Vec2 outputToReference(engine::Vec2 output) const;
    engine::Vec2 windowToReference(engine::Vec2 windowPoint) const;
    bool insideReference(engine::Vec2 reference) const;
    // The whole output in reference pixels: the frame and whatever the window shows beyond.
    Rect visibleReference() const;
    bool insideVisible(engine::Vec2 reference) const;
    engine::Vec2 clampToVisible(engine::Vec2 reference) const;
    // The nearest point of the reference frame.
    static engine::Vec2 clampToReference(engine::Vec2 reference);

private:
    int outputW_ = 1;
    int outputH_ = 1;
    int windowW_ = 1;
    int windowH_ = 1;
    float pointsToPixelsX_ = 1;
    float pointsToPixelsY_ = 1;
    float scale_ = 1;
    Rect viewport_{};
};

}  // namespace sdl
