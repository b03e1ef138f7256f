#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/ui/DrawList.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

namespace {
constexpr float kW = 1080;
constexpr float kH = 1920;
// How long the rewarded video's bar takes to fill, for the look of it; the reward itself
// comes with the network's impression.
constexpr double kVideoSeconds = 5.0;
constexpr float kBleed = 8;  // reference pixels drawn past the window's edges

struct Painter {
    engine::DrawList& list;
    const engine::Camera& camera;

    engine::Vec2 world(engine::Vec2 reference) const { return camera.screenToWorld(reference).xy(); }
    float units(float pixels) const { return pixels / camera.pixelsPerUnit(); }

    void rect(engine::Vec2 centre, engine::Vec2 size, engine::Color colour, float fill = 1) const {
        engine::DrawQuad q;
        q.color = colour;
        q.center = world(centre);
        q.size = {units(size.x), units(size.y)};
        q.fill = fill;
        push("AdOverlay", std::move(q));
    }
    void text(const std::string& s, engine::Vec2 centre, engine::Vec2 size, float pixels,
              engine::Color colour) const {
        engine::DrawText t;
        t.text = s;
        t.color = colour;
        t.center = world(centre);
        t.size = {units(size.x), units(size.y)};
        t.fontSize = units(pixels);
        push("AdOverlay", std::move(t));
    }
    template <class Shape>
    void push(const char* name, Shape shape) const {
        engine::DrawItem item;
        item.layer = 1 << 20;  // above every sorting layer of the game
        item.object = name;
        item.shape = std::move(shape);
        list.items.push_back(std::move(item));
    }
};
}  // namespace

void AdOverlay::placeOn(engine::Camera& camera) {
    visibleMin_ = camera.visibleMin();
    visibleMax_ = camera.visibleMax();
    camera.easeBottomInset(network_.bannerAd() ? kBannerHeight : 0, kSlideSeconds);
    // A banner that has gone is gone at once (the game only takes its room back smoothly).
    shown_ = network_.bannerAd() ? std::min(kBannerHeight, camera.bottomInset()) : 0;
}

engine::Vec2 AdOverlay::closeCentre() const {
    return {visibleMax_.x - (kW - kCloseCentre.x), visibleMin_.y + kCloseCentre.y};
}

engine::Vec2 AdOverlay::bannerCentre() const {
    return {(visibleMin_.x + visibleMax_.x) / 2, visibleMax_.y - shown_ + kBannerHeight / 2};
}

bool AdOverlay::inClose(engine::Vec2 p) const {
    const engine::Vec2 c = closeCentre();
    return std::fabs(p.x - c.x) <= kCloseSize / 2 && std::fabs(p.y - c.y) <= kCloseSize / 2;
}

bool AdOverlay::inBanner(engine::Vec2 p) const {
    return shown_ > 0 && p.x >= visibleMin_.x && p.x <= visibleMax_.x && p.y >= visibleMax_.y - shown_ &&
           p.y <= visibleMax_.y;
}

void AdOverlay::pointerDown(int finger, engine::Vec2 p) {
    if (finger_ >= 0 && finger == finger_) return;
    if (network_.fullScreenAd()) {
        // The ad covers the game: every finger lands on the ad.
        if (finger_ < 0) {
            finger_ = finger;
            pressed_ = inClose(p) ? Target::Close : Target::FullScreen;
            last_ = p;
        }
        return;
    }
    if (finger_ < 0 && network_.bannerAd() && inBanner(p)) {
        finger_ = finger;
        pressed_ = Target::Banner;
        last_ = p;
        return;
    }
    next_.pointerDown(finger, p);
}

void AdOverlay::pointerMove(int finger, engine::Vec2 p) {
    if (finger == finger_) {
        last_ = p;
        return;
    }
    if (network_.fullScreenAd()) return;
    next_.pointerMove(finger, p);
}

void AdOverlay::pointerUp(int finger) {
    if (finger != finger_) {
        next_.pointerUp(finger);  // a press the game took is released there
        return;
    }
    // Like a button: it counts where the finger is lifted.
    if (pressed_ == Target::Close && inClose(last_)) network_.close();
    else if (pressed_ == Target::FullScreen && !inClose(last_)) network_.clickFullScreen();
    else if (pressed_ == Target::Banner && inBanner(last_)) network_.clickBanner();
    finger_ = -1;
    pressed_ = Target::None;
}

void AdOverlay::backKey() {
    // The ad is closed with its button only, as on the phone.
    if (network_.fullScreenAd()) return;
    next_.backKey();
}

std::optional<engine::Vec2> AdOverlay::pointOf(const std::string& name) const {
    if (name == "AdClose" && network_.fullScreenAd()) return closeCentre();
    if (name == "AdBanner" && network_.bannerAd() && !network_.fullScreenAd() && shown_ > 0) {
        // The middle of the part above the window's edge, while it slides in.
        const engine::Vec2 c = bannerCentre();
        return engine::Vec2{c.x, visibleMax_.y - std::min(shown_, kBannerHeight) / 2};
    }
    return std::nullopt;
}

void AdOverlay::appendTo(engine::DrawList& list, const engine::Camera& camera) const {
    const Painter paint{list, camera};
    const engine::Color white{1, 1, 1, 1};
    const engine::Color ink{0.13f, 0.16f, 0.2f, 1};
    const engine::Color accent{0.96f, 0.65f, 0.14f, 1};
    const float width = visibleMax_.x - visibleMin_.x;

    if (const auto banner = network_.bannerAd(); banner && shown_ > 0) {
        // Across the window's bottom edge, wherever that is; a little past it, so that
        // rounding leaves no hairline of the game below. While it slides in, the part still
        // below the edge is cut by the window.
        const engine::Vec2 c = bannerCentre();
        paint.rect({c.x, c.y + kBleed / 2}, {width + 2 * kBleed, kBannerHeight + kBleed}, {0.93f, 0.94f, 0.96f, 1});
        paint.rect({c.x, visibleMax_.y - shown_}, {width + 2 * kBleed, 4}, accent);
        paint.text("Test ad \xC2\xB7 banner " + banner->placementId, c,
                   {std::min(width, kW) - 40, kBannerHeight}, 38, ink);
    }

    const auto ad = network_.fullScreenAd();
    if (!ad) return;
    const bool video = ad->format == platform::AdFormat::RewardedVideo;
    const double elapsed = std::max(0.0, network_.now() - ad->shownAt);
    // The veil covers the whole window; the ad's card keeps the design's layout about the
    // window's middle.
    const engine::Vec2 middle{(visibleMin_.x + visibleMax_.x) / 2, (visibleMin_.y + visibleMax_.y) / 2};
    const auto at = [&](float y) { return engine::Vec2{middle.x, middle.y + (y - kH / 2)}; };
    paint.rect(middle, {width + 2 * kBleed, visibleMax_.y - visibleMin_.y + 2 * kBleed}, {0.07f, 0.09f, 0.12f, 0.96f});
    paint.rect(at(860), {900, 900}, {0.2f, 0.25f, 0.33f, 1});
    paint.text("Test ad", at(520), {860, 120}, 96, white);
    paint.text(video ? "Rewarded video" : "Interstitial", at(680), {860, 100}, 64, accent);
    paint.text("placement " + ad->placementId, at(790), {860, 80}, 36, {0.8f, 0.85f, 0.9f, 1});
    if (video) {
        const float shown = static_cast<float>(std::min(1.0, elapsed / kVideoSeconds));
        paint.rect(at(1000), {700, 36}, {0.35f, 0.4f, 0.48f, 1});
        paint.rect(at(1000), {700, 36}, accent, shown);
        paint.text(ad->impressionLogged ? "Reward earned: close to collect"
                                        : "Close now and there is no reward",
                   at(1110), {860, 100}, 44, white);
    } else {
        paint.text("Close to go on playing", at(1050), {860, 100}, 44, white);
    }
    const engine::Vec2 close = closeCentre();
    paint.rect(close, {kCloseSize, kCloseSize}, white);
    paint.text("\xE2\x9C\x95", close, {kCloseSize, kCloseSize}, 80, ink);
}

}  // namespace app
