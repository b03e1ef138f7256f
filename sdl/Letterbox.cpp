/*
 * Derives one even scale and a centring offset from the output and window sizes, then converts
 * points between window, output and reference coordinates. resize() sets all the state and the
 * conversions only read it, so results hold for the sizes it was last given. Window points pass
 * through output pixels on their way to reference coordinates.
 */
#include "sdl/Letterbox.h"

#include <algorithm>

namespace sdl {

Letterbox::Letterbox() { resize(1080, 1920, 1080, 1920); }

void Letterbox::resize(int outputWidth, int outputHeight, int windowWidth, int windowHeight) {
    // At least 1, so that neither the divisions below nor those by scale_ in outputToReference()
    // divide by zero.
    outputW_ = std::max(1, outputWidth);
    outputH_ = std::max(1, outputHeight);
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    pointsToPixelsX_ = static_cast<float>(outputW_) / static_cast<float>(windowW_);
    pointsToPixelsY_ = static_cast<float>(outputH_) / static_cast<float>(windowH_);
    const float w = static_cast<float>(outputW_);
    const float h = static_cast<float>(outputH_);
    // The smaller ratio makes the whole frame fit. An output of 1600 x 1920 gives min(1.48, 1) =
    // 1, so the viewport is 1080 wide and starts at x = (1600 - 1080) / 2 = 260.
    scale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
    viewport_.w = kReferenceWidth * scale_;
    viewport_.h = kReferenceHeight * scale_;
    viewport_.x = (w - viewport_.w) / 2;
    viewport_.y = (h - viewport_.h) / 2;
}

engine::Vec2 Letterbox::referenceToOutput(engine::Vec2 r) const {
    return {viewport_.x + r.x * scale_, viewport_.y + r.y * scale_};
}

engine::Vec2 Letterbox::outputToReference(engine::Vec2 o) const {
    return {(o.x - viewport_.x) / scale_, (o.y - viewport_.y) / scale_};
}

engine::Vec2 Letterbox::windowToReference(engine::Vec2 p) const {
    return outputToReference({p.x * pointsToPixelsX_, p.y * pointsToPixelsY_});
}

bool Letterbox::insideReference(engine::Vec2 r) const {
    return r.x >= 0 && r.y >= 0 && r.x <= kReferenceWidth && r.y <= kReferenceHeight;
}

Letterbox::Rect Letterbox::visibleReference() const {
    // The output's corners mapped back: for 1600 x 1920, lo.x is (0 - 260) / 1 = -260 and the
    // width comes to 1600.
    const engine::Vec2 lo = outputToReference({0, 0});
    const engine::Vec2 hi = outputToReference({static_cast<float>(outputW_), static_cast<float>(outputH_)});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Letterbox::insideVisible(engine::Vec2 r) const {
    const Rect v = visibleReference();
    return r.x >= v.x && r.y >= v.y && r.x <= v.x + v.w && r.y <= v.y + v.h;
}

engine::Vec2 Letterbox::clampToVisible(engine::Vec2 r) const {
    const Rect v = visibleReference();
    return {std::clamp(r.x, v.x, v.x + v.w), std::clamp(r.y, v.y, v.y + v.h)};
}

engine::Vec2 Letterbox::clampToReference(engine::Vec2 r) {
    return {std::clamp(r.x, 0.0f, kReferenceWidth), std::clamp(r.y, 0.0f, kReferenceHeight)};
}

}  // namespace sdl
