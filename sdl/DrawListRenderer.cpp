#include "sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/Camera.h"
#include "platform/Log.h"

namespace sdl {

namespace {
Uint8 channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color toSdl(engine::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The share of a drawn size that looks give (a press, a pop, a panel growing in), when it
// is one to draw without: what was made at rest is then drawn scaled, as the size passes,
// instead of rasterising or laying out anew at every size on the way (far more than a frame
// has for a panel's card on the software renderer).
float lookShare(float lookScale) {
    const float k = std::fabs(lookScale);
    return std::isfinite(k) && k >= 0.25f && k <= 4 ? k : 1;
}

void tint(SDL_Texture* texture, engine::Color c) {
    const SDL_Color s = toSdl(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}
}  // namespace

// World units to output pixels.
struct DrawListRenderer::Mapping {
    const engine::Camera& camera;
    const Letterbox& box;
    float pixelsPerUnit;  // output pixels per world unit
    float referencePerUnit;
    // Where the drawing's target starts in the output (a picture of a part of it).
    engine::Vec2 origin{};

    engine::Vec2 toOutput(engine::Vec2 world) const {
        const engine::Vec2 p = box.referenceToOutput(camera.worldToScreen({world.x, world.y, 0}));
        return {p.x - origin.x, p.y - origin.y};
    }
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, platform::Log& log, Fonts fonts)
    : renderer_(renderer),
      pictures_(renderer, log),
      texts_(renderer, log, std::move(fonts.regular), std::move(fonts.bold)) {}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [id, o] : overlays_) SDL_DestroyTexture(o.texture);
    dropStill();
}

void DrawListRenderer::draw(const engine::DrawList& list, const engine::Camera& camera,
                            const Letterbox& box) {
    ++frame_;
    // Pictures made since the last frame become textures, but in a frame that makes an
    // overlay's picture (a screen change's first frame: the dearest there is).
    bool making = false;
    for (const engine::DrawOverlay& o : list.overlays) making = making || overlays_.count(o.id) == 0;
    if (!making) {
        came_.clear();
        pictures_.takeMade(kPrepareSecondsPerFrame, frame_, came_);
        // The layer may hold a stand-in for one of them.
        if (!came_.empty()) forgetStillWith(came_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);

    // No clip to the design's frame: past it the window shows the world too (backgrounds
    // that fill it, objects anchored to its edges); what nothing covers stays black.
    const float referencePerUnit = camera.pixelsPerUnit();
    const Mapping m{camera, box, referencePerUnit * box.scale(), referencePerUnit};
    // Overlays at their places among the items (by place, those sharing one in list order).
    overlayOrder_.clear();
    for (const engine::DrawOverlay& o : list.overlays) overlayOrder_.push_back(&o);
    std::stable_sort(overlayOrder_.begin(), overlayOrder_.end(),
                     [](const engine::DrawOverlay* a, const engine::DrawOverlay* b) { return a->before < b->before; });
    // The cross-fade's first frames: a whole frame's picture at full strength over every
    // item hides them all.
    bool covered = false;
    if (!overlayOrder_.empty()) {
        const engine::DrawOverlay& top = *overlayOrder_.back();
        covered = stillLayers_ && top.opaque && top.before >= list.items.size() && channel(top.alpha) == 255 &&
                  top.scale == 1;
        if (covered && !textsWarm_) warmTexts(list, m, kPrepareSecondsPerFrame);
    }
    if (!covered) textsWarm_ = true;  // whatever texts there are, drawn now

    std::size_t first = 0;  // the first item drawn
    auto next = overlayOrder_.begin();
    if (covered) {
        first = list.items.size();
        next = overlayOrder_.end() - 1;
        SDL_RenderClear(renderer_);
    } else {
        first = drawStill(list, m);
    }
    for (std::size_t i = first; i < list.items.size(); ++i) {
        for (; next != overlayOrder_.end() && (*next)->before <= i; ++next) overlay(**next, m);
        drawItem(list.items[i], m);
    }
    for (; next != overlayOrder_.end(); ++next) overlay(**next, m);
    if (stillLayers_) lastItems_ = list.items;
    // One under a whole frame at full strength is kept while the list has it: made again
    // when it shows, it would need pictures its screen no longer keeps.
    for (const engine::DrawOverlay& o : list.overlays)
        if (auto kept = overlays_.find(o.id); kept != overlays_.end()) kept->second.lastUsed = frame_;
    std::erase_if(overlays_, [&](auto& entry) {
        if (entry.second.lastUsed == frame_) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    if (frame_ % kEvictEveryFrames == 0) {
        if (still_.texture != nullptr && frame_ > still_.lastUsed + kEvictAfterFrames) dropStill();
        // What the layer shows is drawn, though not again: its pictures stay for its next
        // drawing (else they would be missing a few frames while they are made again).
        for (std::size_t i = 0; i < still_.items && i < lastItems_.size(); ++i) {
            const auto* q = std::get_if<engine::DrawQuad>(&lastItems_[i].shape);
            if (q == nullptr || !q->picture) continue;
            if (const std::optional<RestingSize> size = restingPictureSize(*q, m))
                pictures_.touch(*q->picture, size->x, size->y, frame_, size->shown);
        }
        pictures_.evict(frame_, kEvictAfterFrames);
        texts_.evict(frame_, kEvictAfterFrames);
    }
}

namespace {
// Items at the start of both lists that draw the same.
std::size_t samePrefix(const std::vector<engine::DrawItem>& a, const std::vector<engine::DrawItem>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
}  // namespace

void DrawListRenderer::dropStill() {
    if (still_.texture != nullptr) SDL_DestroyTexture(still_.texture);
    still_ = StillLayer{};
    lastSame_ = 0;
}

std::size_t DrawListRenderer::drawStill(const engine::DrawList& list, const Mapping& m) {
    int w = 0;
    int h = 0;
    const bool sized = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
    std::size_t same = stillLayers_ && sized ? samePrefix(list.items, lastItems_) : 0;
    // An overlay among the items ends the still part before it (its picture is drawn, and
    // made, with a render target of its own).
    for (const engine::DrawOverlay* o : overlayOrder_) same = std::min(same, o->before);
    // The same items land elsewhere when the camera or the letterbox changed.
    const engine::Vec2 origin = m.toOutput({0, 0});
    const bool moved = origin.x != still_.origin.x || origin.y != still_.origin.y || m.pixelsPerUnit != still_.pixelsPerUnit;
    if (still_.texture != nullptr && (still_.width != w || still_.height != h)) {
        SDL_DestroyTexture(still_.texture);
        still_ = StillLayer{};
    }
    // What changed inside the layer empties it (its texture is kept, to be drawn again).
    if (still_.items > same || moved) still_.items = 0;
    // Still for two frames in a row, and more of it than the layer holds: the rest of it is
    // drawn into the layer over what it has.
    std::size_t stable = std::min(same, lastSame_);
    lastSame_ = same;
    // A picture drawn from another size while its own is made (or not yet there) stays out:
    // the layer would keep the stand-in after the picture came.
    for (std::size_t i = still_.items; i < stable; ++i) {
        const auto* q = std::get_if<engine::DrawQuad>(&list.items[i].shape);
        if (q == nullptr || !q->picture) continue;
        const std::optional<RestingSize> size = restingPictureSize(*q, m);
        if (size && !pictures_.ready(*q->picture, size->x, size->y, size->shown)) {
            stable = i;
            break;
        }
    }
    if (stable >= kLeastStillItems && stable >= still_.items + kLeastStillItems) {
        if (still_.texture == nullptr) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, outputFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
            if (t != nullptr) still_ = StillLayer{t, w, h, 0, frame_, origin, m.pixelsPerUnit};
        }
        if (still_.texture != nullptr && SDL_SetRenderTarget(renderer_, still_.texture) == 0) {
            if (still_.items == 0) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
            }
            for (std::size_t i = still_.items; i < stable; ++i) drawItem(list.items[i], m);
            SDL_SetRenderTarget(renderer_, nullptr);
            still_.items = stable;
            still_.origin = origin;
            still_.pixelsPerUnit = m.pixelsPerUnit;
        } else {
            dropStill();
        }
    }
    if (still_.texture == nullptr || still_.items == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return 0;
    }
    still_.lastUsed = frame_;
    SDL_SetTextureBlendMode(still_.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(still_.texture, 255);
    SDL_SetTextureColorMod(still_.texture, 255, 255, 255);
    SDL_RenderCopy(renderer_, still_.texture, nullptr, nullptr);
    return still_.items;
}

void DrawListRenderer::forgetStillWith(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < still_.items && i < lastItems_.size(); ++i) {
        const auto* q = std::get_if<engine::DrawQuad>(&lastItems_[i].shape);
        if (q == nullptr || !q->picture) continue;
        const std::string file = q->picture->file.string();
        if (std::find(files.begin(), files.end(), file) != files.end()) {
            still_.items = 0;  // drawn again from the start (its texture kept)
            return;
        }
    }
}

SDL_Texture* DrawListRenderer::takeStillFor(const std::vector<engine::DrawItem>& items, int w, int h,
                                            std::size_t& drawn) {
    Uint32 format = 0;
    if (still_.texture == nullptr || still_.items == 0 || still_.width != w || still_.height != h ||
        SDL_QueryTexture(still_.texture, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_RGB888 ||
        samePrefix(items, lastItems_) < still_.items)
        return nullptr;
    SDL_Texture* t = still_.texture;
    drawn = still_.items;
    still_ = StillLayer{};
    lastSame_ = 0;
    return t;
}

Uint32 DrawListRenderer::outputFormat() const {
    // The window's own: the layer's pixels blend as the window's would, to the bit.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 unknown = SDL_PIXELFORMAT_UNKNOWN;
    const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : unknown;
    return format != unknown ? format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
}

void DrawListRenderer::warmTexts(const engine::DrawList& list, const Mapping& m, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    layingOut_ = true;
    for (const engine::DrawItem& item : list.items) {
        if (const auto* t = std::get_if<engine::DrawText>(&item.shape)) text(*t, m);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) {
            layingOut_ = false;
            return;
        }
    }
    layingOut_ = false;
    textsWarm_ = true;
}

void DrawListRenderer::finishPreparing(const engine::DrawList& list, const engine::Camera& camera,
                                       const Letterbox& box, double seconds) {
    const float referencePerUnit = camera.pixelsPerUnit();
    const Mapping m{camera, box, referencePerUnit * box.scale(), referencePerUnit};
    for (const engine::DrawOverlay& o : list.overlays)
        if (o.items && o.alpha > 0) (void)missingPictures(*o.items, m);
    makeWaitingPictures(seconds);
    warmTexts(list, camera, box, seconds);
}

bool DrawListRenderer::makeWaitingPictures(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pictures_.waiting() > 0 && std::chrono::steady_clock::now() < until) {
        came_.clear();
        pictures_.takeMade(seconds, frame_, came_);
        if (pictures_.waiting() > 0) SDL_Delay(1);
    }
    return pictures_.waiting() > 0;
}

bool DrawListRenderer::warmTexts(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box,
                                 double seconds) {
    const float referencePerUnit = camera.pixelsPerUnit();
    warmTexts(list, Mapping{camera, box, referencePerUnit * box.scale(), referencePerUnit}, seconds);
    return !textsWarm_;
}

bool DrawListRenderer::showsInFull(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box) {
    if (!textsWarm_) return false;
    const float referencePerUnit = camera.pixelsPerUnit();
    const Mapping m{camera, box, referencePerUnit * box.scale(), referencePerUnit};
    for (const engine::DrawItem& item : list.items) {
        const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
        if (q == nullptr || !q->picture) continue;
        const std::optional<RestingSize> size = restingPictureSize(*q, m);
        if (size && !pictures_.ready(*q->picture, size->x, size->y, size->shown)) return false;
    }
    return true;
}

void DrawListRenderer::prepare(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box) {
    const float referencePerUnit = camera.pixelsPerUnit();
    const Mapping m{camera, box, referencePerUnit * box.scale(), referencePerUnit};
    for (const engine::DrawItem& item : list.items) {
        const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
        if (q == nullptr || !q->picture) continue;
        if (const std::optional<RestingSize> size = restingPictureSize(*q, m))
            pictures_.prepare(*q->picture, size->x, size->y, size->shown);
    }
}

void DrawListRenderer::keepPreparedFor(const engine::DrawList& shown, const engine::DrawList& hidden,
                                       const engine::Camera& camera, const Letterbox& box) {
    const float referencePerUnit = camera.pixelsPerUnit();
    const Mapping m{camera, box, referencePerUnit * box.scale(), referencePerUnit};
    pictures_.renewScreen();
    for (const engine::DrawList* list : {&shown, &hidden})
        for (const engine::DrawItem& item : list->items) {
            const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
            if (q == nullptr || !q->picture) continue;
            if (const std::optional<RestingSize> size = restingPictureSize(*q, m))
                pictures_.keepForScreen(*q->picture, size->x, size->y, size->shown);
        }
}

void DrawListRenderer::drawItem(const engine::DrawItem& item, const Mapping& m) {
    if (const auto* q = std::get_if<engine::DrawQuad>(&item.shape)) quad(*q, m);
    else if (const auto* t = std::get_if<engine::DrawText>(&item.shape)) text(*t, m);
    else if (const auto* l = std::get_if<engine::DrawLine>(&item.shape)) line(*l, m);
}

void DrawListRenderer::Bounds::add(float left, float top, float right, float bottom) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return;
    if (!any) {
        x0 = left;
        y0 = top;
        x1 = right;
        y1 = bottom;
        any = true;
        return;
    }
    x0 = std::min(x0, left);
    y0 = std::min(y0, top);
    x1 = std::max(x1, right);
    y1 = std::max(y1, bottom);
}

namespace {
// A plain, unturned rectangle that covers the whole output (to within half a pixel, as it
// is filled): a panel's dim.
bool coversOutput(const engine::DrawItem& item, engine::Vec2 centre, float w, float h, int outW, int outH) {
    const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
    if (q == nullptr || q->picture || q->rotation != 0 || !(q->fill >= 1)) return false;
    const float aw = std::fabs(w) / 2;
    const float ah = std::fabs(h) / 2;
    constexpr float kHalf = 0.5f;
    return centre.x - aw <= kHalf && centre.y - ah <= kHalf && centre.x + aw >= static_cast<float>(outW) - kHalf &&
           centre.y + ah >= static_cast<float>(outH) - kHalf;
}
}  // namespace

void DrawListRenderer::overlay(const engine::DrawOverlay& o, const Mapping& m) {
    if (!o.items || !(o.alpha > 0)) return;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return;
    auto it = overlays_.find(o.id);
    // One made while some of its pictures were missing is made again when more of them are
    // there (not every frame: remaking it costs a whole frame's drawing).
    std::size_t missing = 0;
    bool remake = false;
    if (it != overlays_.end() && it->second.missing > 0) {
        missing = missingPictures(*o.items, m);
        remake = missing < it->second.missing;
    }
    if (it == overlays_.end() || it->second.width != w || it->second.height != h || remake) {
        if (it != overlays_.end()) {
            SDL_DestroyTexture(it->second.texture);
            overlays_.erase(it);
        }
        if (!remake) missing = missingPictures(*o.items, m);
        Overlay made;
        if (!makeOverlay(o, m, w, h, made)) {
            // No render targets here: the items themselves, faded.
            for (engine::DrawItem item : *o.items) {
                engine::fadeItem(item, o.alpha, o.centre, o.scale);
                drawItem(item, m);
            }
            return;
        }
        made.missing = missing;
        it = overlays_.emplace(o.id, made).first;
    }
    it->second.lastUsed = frame_;
    drawOverlay(o, m, it->second);
}

std::size_t DrawListRenderer::missingPictures(const std::vector<engine::DrawItem>& items, const Mapping& m) {
    std::size_t missing = 0;
    for (const engine::DrawItem& item : items) {
        const auto* q = std::get_if<engine::DrawQuad>(&item.shape);
        if (q == nullptr || !q->picture) continue;
        const std::optional<RestingSize> size = restingPictureSize(*q, m);
        if (!size || pictures_.drawable(*q->picture, size->x, size->y, frame_, size->shown)) continue;
        pictures_.askFor(*q->picture, size->x, size->y, size->shown);
        ++missing;
    }
    return missing;
}

// Drawn once into a picture of the whole output, then only faded and scaled: a cross-fade
// costs one copy a frame, not a second screen. A whole frame is kept without alpha, over
// black as it was shown: the software renderer fades such a picture about five times faster
// than one with an alpha channel of its own. A panel's picture with alpha is copied only
// where its items drew; a dim under them, the same colour everywhere else, is filled there.
bool DrawListRenderer::makeOverlay(const engine::DrawOverlay& o, const Mapping& m, int w, int h, Overlay& made) {
    return o.opaque ? makeFrameOverlay(*o.items, m, w, h, made) : makePanelOverlay(*o.items, m, w, h, made);
}

bool DrawListRenderer::makeFrameOverlay(const std::vector<engine::DrawItem>& items, const Mapping& m, int w, int h,
                                        Overlay& made) {
    std::size_t first = 0;
    // A whole frame whose first items the still layer holds: the layer becomes the picture,
    // the rest drawn over it.
    SDL_Texture* t = takeStillFor(items, w, h, first);
    if (t != nullptr) {
        if (SDL_SetRenderTarget(renderer_, t) != 0) {
            SDL_DestroyTexture(t);
            return false;
        }
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t == nullptr || SDL_SetRenderTarget(renderer_, t) != 0) {
            if (t != nullptr) SDL_DestroyTexture(t);
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    made = Overlay{t, w, h, frame_};
    made.contentW = w;
    made.contentH = h;
    for (std::size_t i = first; i < items.size(); ++i) drawItem(items[i], m);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// A panel: a picture only of the part its items draw (found first, without drawing), with a
// dim under them that covers the output kept as its colour.
bool DrawListRenderer::makePanelOverlay(const std::vector<engine::DrawItem>& items, const Mapping& m, int w, int h,
                                        Overlay& made) {
    made = Overlay{nullptr, w, h, frame_};
    std::size_t first = 0;
    if (!items.empty()) {
        const auto* q = std::get_if<engine::DrawQuad>(&items.front().shape);
        made.backdrop = q != nullptr && coversOutput(items.front(), m.toOutput(q->center), q->size.x * m.pixelsPerUnit,
                                                     q->size.y * m.pixelsPerUnit, w, h);
        first = made.backdrop ? 1 : 0;
    }
    measurePanelPart(items, first, m, w, h, made);
    made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     std::max(1, made.contentW), std::max(1, made.contentH));
    if (made.texture == nullptr || SDL_SetRenderTarget(renderer_, made.texture) != 0) {
        if (made.texture != nullptr) SDL_DestroyTexture(made.texture);
        made.texture = nullptr;
        return false;
    }
    made.cut = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Drawn where they were measured, moved by the part's corner (whole pixels: the same
    // pixels as in a picture of the whole output).
    const Mapping part{m.camera, m.box, m.pixelsPerUnit, m.referencePerUnit,
                       {static_cast<float>(made.contentX), static_cast<float>(made.contentY)}};
    if (made.backdrop) {
        drawItem(items.front(), part);
        if (!readBackdropColour(made)) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyTexture(made.texture);
            made.texture = nullptr;
            return false;  // unreadable: the items are drawn faded instead
        }
    }
    for (std::size_t i = first; i < items.size(); ++i) drawItem(items[i], part);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

void DrawListRenderer::measurePanelPart(const std::vector<engine::DrawItem>& items, std::size_t first,
                                        const Mapping& m, int w, int h, Overlay& made) {
    Bounds drawn;
    drawn_ = &drawn;
    measuring_ = true;
    for (std::size_t i = first; i < items.size(); ++i) drawItem(items[i], m);
    measuring_ = false;
    drawn_ = nullptr;
    // A pixel more on every side for the rounding of what was drawn at fractions; clamped
    // to the output before it becomes a whole number.
    const auto edge = [](float v, int most) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most))); };
    const int x0 = drawn.any ? edge(std::floor(drawn.x0) - 1, w) : 0;
    const int y0 = drawn.any ? edge(std::floor(drawn.y0) - 1, h) : 0;
    const int x1 = drawn.any ? edge(std::ceil(drawn.x1) + 1, w) : 0;
    const int y1 = drawn.any ? edge(std::ceil(drawn.y1) + 1, h) : 0;
    made.contentX = x0;
    made.contentY = y0;
    made.contentW = x1 - x0;
    made.contentH = y1 - y0;
}

// The dim's colour as the picture holds it, before anything is drawn over it.
bool DrawListRenderer::readBackdropColour(Overlay& made) {
    SDL_Rect at{0, 0, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    made.backdropRgba[0] = static_cast<std::uint8_t>(pixel >> 16);
    made.backdropRgba[1] = static_cast<std::uint8_t>(pixel >> 8);
    made.backdropRgba[2] = static_cast<std::uint8_t>(pixel);
    made.backdropRgba[3] = static_cast<std::uint8_t>(pixel >> 24);
    return true;
}

void DrawListRenderer::drawOverlay(const engine::DrawOverlay& o, const Mapping& m, const Overlay& kept) {
    const engine::Vec2 c = m.toOutput(o.centre);
    if (!finite(c) || !std::isfinite(o.scale)) return;
    const Uint8 alpha = channel(o.alpha);
    SDL_SetTextureAlphaMod(kept.texture, alpha);
    // An opaque picture at full strength is copied, not blended (blending one without an
    // alpha channel at full strength is the software renderer's slowest copy).
    SDL_SetTextureBlendMode(kept.texture, o.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The picture's place in the output: all of it, or the part its items drew.
    const SDL_Rect part{kept.contentX, kept.contentY, kept.contentW, kept.contentH};
    const SDL_Rect from{kept.cut ? 0 : part.x, kept.cut ? 0 : part.y, part.w, part.h};
    if (o.scale != 1) {
        // Scaled about its centre, as a picture of the whole output would be.
        const auto at = [&](float x, float y) { return engine::Vec2{c.x + (x - c.x) * o.scale, c.y + (y - c.y) * o.scale}; };
        const engine::Vec2 lo = at(static_cast<float>(part.x), static_cast<float>(part.y));
        const SDL_FRect dest{lo.x, lo.y, static_cast<float>(part.w) * o.scale, static_cast<float>(part.h) * o.scale};
        if (part.w > 0 && part.h > 0) SDL_RenderCopyF(renderer_, kept.texture, &from, &dest);
        if (!kept.backdrop) return;
        // The dim's colour around it, over the output's scaled rectangle.
        const engine::Vec2 outLo = at(0, 0);
        const engine::Vec2 outHi = at(static_cast<float>(kept.width), static_cast<float>(kept.height));
        const std::uint8_t* rgba = kept.backdropRgba;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2],
                               static_cast<Uint8>((static_cast<unsigned>(rgba[3]) * alpha + 127) / 255));
        const float right = dest.x + dest.w;
        const float bottom = dest.y + dest.h;
        const SDL_FRect around[4] = {
            {outLo.x, outLo.y, outHi.x - outLo.x, dest.y - outLo.y},  // above
            {outLo.x, bottom, outHi.x - outLo.x, outHi.y - bottom},   // below
            {outLo.x, dest.y, dest.x - outLo.x, dest.h},              // left
            {right, dest.y, outHi.x - right, dest.h},                 // right
        };
        for (const SDL_FRect& r : around)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Unscaled: a plain copy, which the software renderer blits fastest, of the part drawn.
    if (part.w > 0 && part.h > 0) SDL_RenderCopy(renderer_, kept.texture, &from, &part);
    if (!kept.backdrop) return;
    // The dim around it: its colour filled, faded as the picture's copy would fade it.
    const std::uint8_t* rgba = kept.backdropRgba;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2],
                           static_cast<Uint8>((static_cast<unsigned>(rgba[3]) * alpha + 127) / 255));
    const SDL_Rect around[4] = {
        {0, 0, kept.width, part.y},                                          // above
        {0, part.y + part.h, kept.width, kept.height - part.y - part.h},     // below
        {0, part.y, part.x, part.h},                                         // left
        {part.x + part.w, part.y, kept.width - part.x - part.w, part.h},     // right
    };
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

// The pixel size a quad's picture is made at: a cropped picture at the size its whole would
// be drawn (only its shown part is copied), without the share its looks give it.
std::optional<DrawListRenderer::RestingSize> DrawListRenderer::restingPictureSize(const engine::DrawQuad& q,
                                                                                  const Mapping& m) {
    const float w = std::fabs(q.size.x * m.pixelsPerUnit);
    const float h = std::fabs(q.size.y * m.pixelsPerUnit);
    if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return std::nullopt;
    const float shownW = std::clamp(q.cropMax.x, 0.0f, 1.0f) - std::clamp(q.cropMin.x, 0.0f, 1.0f);
    const float shownH = std::clamp(q.cropMax.y, 0.0f, 1.0f) - std::clamp(q.cropMin.y, 0.0f, 1.0f);
    if (!(shownW > 0) || !(shownH > 0)) return std::nullopt;
    const float look = lookShare(q.lookScale);
    return RestingSize{w / shownW / look, h / shownH / look,
                       {std::clamp(q.cropMin.x, 0.0f, 1.0f), std::clamp(q.cropMin.y, 0.0f, 1.0f),
                        std::clamp(q.cropMax.x, 0.0f, 1.0f), std::clamp(q.cropMax.y, 0.0f, 1.0f)}};
}

void DrawListRenderer::quad(const engine::DrawQuad& q, const Mapping& m) {
    const float fill = std::clamp(std::isfinite(q.fill) ? q.fill : 0.0f, 0.0f, 1.0f);
    if (fill <= 0 || !(q.color.a > 0)) return;
    const engine::Vec2 c = m.toOutput(q.center);
    const float w = q.size.x * m.pixelsPerUnit;
    const float h = q.size.y * m.pixelsPerUnit;
    if (!finite(c) || !std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return;
    const float aw = std::fabs(w);
    const float ah = std::fabs(h);
    int flip = SDL_FLIP_NONE;
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    const double angle = -static_cast<double>(q.rotation);

    if (!q.picture) {
        plainRect(c, aw, ah, fill, q.rotation, q.color);
        return;
    }
    const std::optional<RestingSize> resting = restingPictureSize(q, m);
    if (!resting) return;
    const PictureCache::Texture t = pictures_.get(*q.picture, resting->x, resting->y, frame_, resting->shown);
    if (t.texture == nullptr) return;  // logged once by the cache
    // The shown part of the texture: all of one made as that part.
    const engine::Vec2 lo = t.cut ? engine::Vec2{0, 0} : engine::Vec2{resting->shown.x0, resting->shown.y0};
    const engine::Vec2 hi = t.cut ? engine::Vec2{1, 1} : engine::Vec2{resting->shown.x1, resting->shown.y1};
    const float shownW = hi.x - lo.x;
    const float shownH = hi.y - lo.y;
    const float fullW = aw / shownW;
    const float fullH = ah / shownH;
    const float tw = static_cast<float>(t.width);
    const float th = static_cast<float>(t.height);
    SDL_Rect source{static_cast<int>(std::lround(tw * lo.x)), static_cast<int>(std::lround(th * lo.y)),
                    std::max(1, static_cast<int>(std::lround(tw * shownW))),
                    std::max(1, static_cast<int>(std::lround(th * shownH)))};
    source.w = std::min(source.w, t.width - source.x);
    source.h = std::min(source.h, t.height - source.y);
    if (source.w < 1 || source.h < 1) return;
    // A texture made at the drawn size is copied pixel for pixel: crisp, and cheap on the
    // software renderer, which otherwise resamples every copy.
    const bool exact = std::fabs(tw - fullW) <= 1.5f && std::fabs(th - fullH) <= 1.5f;
    const float dw = exact ? static_cast<float>(source.w) : aw;
    const float dh = exact ? static_cast<float>(source.h) : ah;
    // Fill cuts the picture from the left: the same share of source and destination.
    const int wholeW = source.w;
    if (fill < 1) source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(wholeW) * fill)));
    const float cut = exact ? static_cast<float>(source.w) : dw * fill;
    SDL_FRect dest{c.x - dw / 2, c.y - dh / 2, cut, dh};
    if (exact) {
        dest.x = std::round(dest.x);
        dest.y = std::round(dest.y);
    }
    if (drawn_ != nullptr) {
        if (q.rotation == 0) drawn_->add(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
        else drawn_->addAround(dest.x + dw / 2, dest.y + dh / 2, std::hypot(dw, dh) / 2);
    }
    if (measuring_) return;
    tint(t.texture, q.color);
    // An opaque picture drawn at full strength covers what is below: copying it is cheaper
    // than blending it, most of all on the software renderer.
    SDL_SetTextureBlendMode(t.texture, t.opaque && toSdl(q.color).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (q.rotation == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, t.texture, &source, &dest);
    } else {
        // Rotation about the centre of the whole rectangle, not of the cut part.
        const SDL_FPoint pivot{dw / 2, dh / 2};
        SDL_RenderCopyExF(renderer_, t.texture, &source, &dest, angle, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void DrawListRenderer::plainRect(engine::Vec2 c, float w, float h, float fill, float rotation,
                                 engine::Color colour) {
    const SDL_Color s = toSdl(colour);
    if (rotation == 0) {
        // Edges rounded to whole pixels: a fill the size of the window, a hair short of it in
        // floating point, still covers its last column and row (SDL would cut the width).
        // (Kept within a million pixels, far past any output, so they stay whole numbers.)
        const auto edge = [](float v) { return std::clamp(std::round(v), -1e6f, 1e6f); };
        const float left = edge(c.x - w / 2);
        const float top = edge(c.y - h / 2);
        // A hairline stays a pixel wide, as SDL draws one.
        const float right = std::max(edge(c.x - w / 2 + w * fill), left + 1);
        const float bottom = std::max(edge(c.y + h / 2), top + 1);
        const SDL_Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top)};
        if (drawn_ != nullptr) drawn_->add(left, top, right, bottom);
        if (measuring_) return;
        // An opaque fill needs no blending: much faster on the software renderer.
        SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    // Turned: two triangles about the centre of the whole rectangle.
    const float left = -w / 2;
    const float right = left + w * fill;
    const engine::Vec2 corners[4] = {{left, -h / 2}, {right, -h / 2}, {right, h / 2}, {left, h / 2}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = engine::rotateDegrees(corners[i], -rotation);
        v[i] = SDL_Vertex{{c.x + p.x, c.y + p.y}, s, {0, 0}};
    }
    if (drawn_ != nullptr) drawn_->addAround(c.x, c.y, std::hypot(w, h) / 2);
    if (measuring_) return;
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void DrawListRenderer::text(const engine::DrawText& t, const Mapping& m) {
    if (t.text.empty() || !(t.color.a > 0)) return;
    // Laid out at rest (without the looks' scale), then drawn scaled by it.
    const float look = lookShare(t.lookScale);
    const float wanted = std::fabs(t.fontSize) * m.pixelsPerUnit / look;
    const int size = TextCache::sizeStep(wanted);
    if (size < 1) return;
    const engine::Vec2 c = m.toOutput(t.center);
    const float rectW = std::fabs(t.size.x) * m.pixelsPerUnit / look;
    const float rectH = std::fabs(t.size.y) * m.pixelsPerUnit / look;
    if (!finite(c) || !std::isfinite(rectW) || !std::isfinite(rectH)) return;
    TextCache::Request r;
    r.text = t.text;
    r.pixelSize = size;
    // Rendered at the size step and drawn as rendered, so it wraps at the rectangle's width.
    r.wrapWidth = t.wrap ? std::max(1, static_cast<int>(rectW)) : 0;
    r.align = t.align;
    r.bold = std::fabs(t.fontSize) / look * m.referencePerUnit >= kBoldFromReferencePixels;
    if (t.fit) {
        // Shrunk until it fits its rectangle; drawn at the smallest size if nothing does.
        const float smallest = std::fabs(t.minFontSize) * m.pixelsPerUnit / look;
        const int h = std::max(1, static_cast<int>(rectH));
        r.pixelSize = texts_.fit(r, wanted, smallest, std::max(1, static_cast<int>(rectW)), h, frame_).pixelSize;
    }
    const TextCache::Texture tex = texts_.get(r, frame_);
    if (tex.texture == nullptr || layingOut_) return;

    // Drawn at the texture's own size (at most 3 % off the wanted size): crisp and cheap;
    // under a look's scale, scaled by it.
    const float tw = static_cast<float>(tex.width) * look;
    const float th = static_cast<float>(tex.height) * look;
    // Horizontal place by alignment inside the rectangle, centred vertically; then the offset
    // from the rectangle's centre turns with the text.
    float dx = 0;
    if (t.align == engine::TextAlign::Left) dx = (-rectW / 2) * look + tw / 2;
    if (t.align == engine::TextAlign::Right) dx = (rectW / 2) * look - tw / 2;
    const engine::Vec2 off = engine::rotateDegrees({dx, 0}, -t.rotation);
    SDL_FRect dest{c.x + off.x - tw / 2, c.y + off.y - th / 2, tw, th};
    if (look == 1) {
        dest.x = std::round(dest.x);
        dest.y = std::round(dest.y);
    }
    if (drawn_ != nullptr) {
        if (t.rotation == 0) drawn_->add(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
        else drawn_->addAround(dest.x + tw / 2, dest.y + th / 2, std::hypot(tw, th) / 2);
    }
    if (measuring_) return;
    tint(tex.texture, t.color);
    if (t.rotation == 0)
        SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dest);
    else
        SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dest, -static_cast<double>(t.rotation),
                          nullptr, SDL_FLIP_NONE);
}

void DrawListRenderer::line(const engine::DrawLine& l, const Mapping& m) {
    if (!(l.color.a > 0)) return;
    linePoints_.clear();
    for (const engine::Vec2& p : l.points) linePoints_.push_back(m.toOutput(p));
    mesh_.build(linePoints_, l.width * m.pixelsPerUnit);
    if (mesh_.indices().empty()) return;
    const SDL_Color colour = toSdl(l.color);
    vertices_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::Vec2& p : mesh_.positions()) {
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, colour, {0, 0}});
        if (drawn_ != nullptr) drawn_->add(p.x, p.y, p.x, p.y);
    }
    if (measuring_) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh_.indices().data(), static_cast<int>(mesh_.indices().size()));
}

}  // namespace sdl
