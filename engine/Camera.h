#pragma once
#include <algorithm>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

// The main camera: orthographic, looking at the origin. orthographicSize is half the
// screen's height in world units; screen pixels have their origin top-left, y down.
class Camera {
public:
    float orthographicSize = 5.0f;
    Vec2 center{};

    void setViewport(float widthPixels, float heightPixels) {
        width_ = widthPixels;
        height_ = heightPixels;
    }
    // The part of screen space the real window shows, in screen pixels: the viewport itself
    // unless the window has another shape, when it reaches past the viewport's edges (a
    // taller window shows more above and below, a wider one more at the sides).
    void setVisibleArea(Vec2 topLeft, Vec2 bottomRight) {
        visibleMin_ = topLeft;
        visibleMax_ = bottomRight;
        visibleSet_ = true;
    }
    Vec2 visibleMin() const { return visibleSet_ ? visibleMin_ : Vec2{0, 0}; }
    Vec2 visibleMax() const { return visibleSet_ ? visibleMax_ : Vec2{width_, height_}; }
    // Screen pixels along the visible area's bottom that the program covers with something
    // of its own, drawn over the world (a phone's ad banner): objects anchored to the bottom
    // stand above it. Backgrounds still reach the window's edge beneath it.
    // At once, as for a window's new shape.
    void setBottomInset(float screenPixels) {
        bottomInset_ = insetTo_ = insetFrom_ = std::max(0.0f, screenPixels);
        insetSeconds_ = insetElapsed_ = 0;
    }
    // Over `seconds`, easing out from where it stands now (a banner sliding in or out): only
    // drawing moves with it, and the world's step advances it (advanceInset).
    void easeBottomInset(float screenPixels, float seconds) {
        const float to = std::max(0.0f, screenPixels);
        if (to == insetTo_) return;
        if (!(seconds > 0)) return setBottomInset(to);
        insetFrom_ = bottomInset_;
        insetTo_ = to;
        insetSeconds_ = seconds;
        insetElapsed_ = 0;
    }
    // The window's own unsafe bands (a phone's camera cutout at the top, its home indicator
    // at the bottom), in screen pixels: objects anchored to the top stand below the top one,
    // those anchored to the bottom above the bottom one and any inset besides.
    // Backgrounds still reach every edge.
    void setSafeArea(float topPixels, float bottomPixels) {
        safeTop_ = std::max(0.0f, topPixels);
        safeBottom_ = std::max(0.0f, bottomPixels);
    }
    float safeTop() const { return safeTop_; }
    float safeBottom() const { return safeBottom_; }
    // What bottom-anchored objects stand above: the inset and the bottom safe band.
    float bottomRoom() const { return bottomInset_ + safeBottom_; }
    // Where the inset stands in this frame, and where it is going.
    float bottomInset() const { return bottomInset_; }
    float bottomInsetTarget() const { return insetTo_; }
    bool insetMoving() const { return bottomInset_ != insetTo_; }
    void advanceInset(float seconds) {
        if (!insetMoving()) return;
        insetElapsed_ += std::max(0.0f, seconds);
        const float t = insetElapsed_ >= insetSeconds_ ? 1 : insetElapsed_ / insetSeconds_;
        // Settles exactly on the target, so that the layout at rest is the one set at once.
        bottomInset_ = t >= 1 ? insetTo_ : insetFrom_ + (insetTo_ - insetFrom_) * applyEase(Ease::OutCubic, t);
    }

    float viewportWidth() const { return width_; }
    float viewportHeight() const { return height_; }
    float pixelsPerUnit() const { return height_ / (2.0f * orthographicSize); }

    Vec3 screenToWorld(Vec2 screen) const {
        const float ppu = pixelsPerUnit();
        return {center.x + (screen.x - width_ / 2) / ppu, center.y - (screen.y - height_ / 2) / ppu, 0};
    }
    Vec2 worldToScreen(Vec3 world) const {
        const float ppu = pixelsPerUnit();
        return {width_ / 2 + (world.x - center.x) * ppu, height_ / 2 - (world.y - center.y) * ppu};
    }

private:
    // The design's reference resolution until a backend says otherwise.
    float width_ = 1080;
    float height_ = 1920;
    Vec2 visibleMin_{};
    Vec2 visibleMax_{};
    bool visibleSet_ = false;
    float bottomInset_ = 0;
    float insetFrom_ = 0;
    float insetTo_ = 0;
    float insetSeconds_ = 0;
    float insetElapsed_ = 0;
    float safeTop_ = 0;
    float safeBottom_ = 0;
};

}  // namespace engine
