#pragma once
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
};

}  // namespace engine
