/*
 * Turns picture files into SDL textures at the pixel size they are drawn, keyed by file, size and
 * shown part. A draw goes through get(), which works out the key with keyFor(), looks in entries_,
 * and on a miss makes the texture at once or, for an SVG after deferMaking(), asks the worker and
 * draws the nearest size meanwhile. What the worker finishes becomes a texture in takeMade(), so
 * that has to be called regularly once making is deferred. Two marks on an entry decide how long
 * it stays: the frame it was last used in and the screen it was prepared for, compared with
 * screen_.
 */
#include "sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/Log.h"
#include "sdl/SvgBox.h"

namespace sdl {

namespace {
// Takes .SVG and .Svg as well. The lambda's unsigned char matters because std::tolower is
// undefined for negative values, which a plain char outside ASCII can have.
bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

bool opaque(const SDL_Surface& s) { return PictureWorker::opaque(s); }

// Parts are kept as whole numbers of this unit so that keys compare exactly; kOwnShape in the
// header spells out the same 10000, so the two must change together.
constexpr float kShares = 10000;

// Made as a part of the picture, not all of it.
bool cutShape(const std::array<int, 5>& shape) {
    // The fifth number plays no part here: {0, 0, 10000, 10000, 1} is still the whole picture,
    // while {2500, 0, 10000, 10000, 1} lacks its left quarter and counts as cut.
    return shape[0] != 0 || shape[1] != 0 || shape[2] != static_cast<int>(kShares) || shape[3] != static_cast<int>(kShares);
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer), log_(log) {}

// SDL destroys a renderer's textures along with it, so the cache has to go before the renderer
// does.
PictureCache::~PictureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [file, surface] : sources_) SDL_FreeSurface(surface);
}

// The surface stays owned by sources_ and must not be freed by the caller, unlike the one
// rasterise() returns. A failed load gives null and is not remembered here; failed_ does that for
// the callers.
SDL_Surface* PictureCache::source(const engine::Picture& picture) {
    const std::string file = picture.file.string();
    if (auto it = sources_.find(file); it != sources_.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // One 32-bit format for every source lets make() stretch or copy it straight into a surface of
    // the same format.
    SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    if (rgba != nullptr) sources_[file] = rgba;
    return rgba;
}

// Null when the file cannot be opened or read, and then nothing is stored, so a later call tries
// again. Otherwise the pointer stays good as long as the cache, since svgs_ never drops an entry.
const std::string* PictureCache::svgBytes(const engine::Picture& picture) {
    const std::string file = picture.file.string();
    auto it = svgs_.find(file);
    if (it == svgs_.end()) {
        // Opened at its end, so that tellg() gives the size to reserve before going back to read.
        std::ifstream in(picture.file, std::ios::binary | std::ios::ate);
        if (!in) return nullptr;
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return nullptr;
        it = svgs_.emplace(file, std::make_shared<const std::string>(std::move(bytes))).first;
    }
    return it->second.get();
}

// The fifth number of the shape tells the two cases apart: 0 gives the file's bytes shared without
// a copy, 1 gives new bytes for that part and size. If reshaping fails the whole picture's bytes
// serve instead.
std::shared_ptr<const std::string> PictureCache::svgFor(const engine::Picture& picture, const Key& key) {
    if (svgBytes(picture) == nullptr) return nullptr;
    const std::shared_ptr<const std::string>& whole = svgs_.at(picture.file.string());
    const Shape& shape = std::get<3>(key);
    if (shape[4] == 0) return whole;
    std::optional<std::string> reshaped =
        SvgBox::reshaped(*whole, std::get<1>(key), std::get<2>(key), static_cast<float>(shape[0]) / kShares,
                         static_cast<float>(shape[1]) / kShares, static_cast<float>(shape[2]) / kShares,
                         static_cast<float>(shape[3]) / kShares);
    return reshaped ? std::make_shared<const std::string>(std::move(*reshaped)) : whole;
}

// Used when an SVG is made on the spot. The kept raster is looked up by the SVG's bytes and size
// rather than by path, so a reshaped part is told from the whole by its text. The caller frees the
// result.
SDL_Surface* PictureCache::rasterise(const engine::Picture& picture, const Key& key) {
    const std::shared_ptr<const std::string> svg = svgFor(picture, key);
    if (svg == nullptr) return nullptr;
    const int width = std::get<1>(key);
    const int height = std::get<2>(key);
    if (rasters_)
        if (SDL_Surface* kept = rasters_->load(*svg, width, height)) return kept;
    SDL_Surface* rgba = PictureWorker::rasterise(*svg, width, height);
    // The result of storing is ignored on purpose: the raster in hand is good whether or not it
    // could be kept.
    if (rgba != nullptr && rasters_) (void)rasters_->store(*svg, *rgba);
    return rgba;
}

PictureCache::Texture PictureCache::toTexture(SDL_Surface* surface, const std::string& name, bool isOpaque) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture t{texture, surface->w, surface->h, isOpaque};
    if (texture == nullptr) {
        log_.write("picture '" + name + "' could not be made a texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return t;
}

// Makes the texture at exactly the key's size, in the calling thread. Logs a failure but does not
// mark the file as failed; get() and prepare() do that when they see the null texture.
PictureCache::Texture PictureCache::make(const engine::Picture& picture, const Key& key) {
    const std::string file = picture.file.string();
    const int width = std::get<1>(key);
    const int height = std::get<2>(key);
    SDL_Surface* surface = nullptr;
    if (isSvg(picture.file)) {
        surface = rasterise(picture, key);
    } else if (SDL_Surface* src = source(picture)) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr && (src->w != width || src->h != height)) {
            if (SDL_SoftStretchLinear(src, nullptr, surface, nullptr) != 0) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
        } else if (surface != nullptr) {
            // Without blending the copy takes over the alpha values as they are; blending onto the
            // new, fully transparent surface would alter half-transparent pixels.
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(src, nullptr, surface, nullptr);
        }
    }
    if (surface == nullptr) {
        log_.write("picture '" + picture.name + "' could not be loaded from " + file + ": " +
                   IMG_GetError());
        return {};
    }
    Texture t = toTexture(surface, picture.name, opaque(*surface));
    t.cut = cutShape(std::get<3>(key));
    SDL_FreeSurface(surface);
    return t;
}

// The folder is remembered so that this and deferMaking() may come in either order: whichever is
// second passes it to the worker. The cache here and the worker each get it, as both rasterise.
void PictureCache::useRasterCache(std::filesystem::path folder) {
    rasterFolder_ = folder;
    if (worker_) worker_->useRasterCache(folder);
    rasters_.emplace(std::move(folder));
}

void PictureCache::deferMaking(bool threaded) {
    worker_ = std::make_unique<PictureWorker>(threaded);
    if (!rasterFolder_.empty()) worker_->useRasterCache(rasterFolder_);
}

// Reaches only the raster cache and worker that exist at the time of the call.
void PictureCache::allowCacheWrites(bool allowed) {
    if (rasters_) rasters_->allowWrites(allowed);
    if (worker_) worker_->allowCacheWrites(allowed);
}

std::uintmax_t PictureCache::cacheBytesOnDisk() const { return rasters_ ? rasters_->bytesOnDisk() : 0; }

bool PictureCache::request(const engine::Picture& picture, const Key& key, bool forScreen) {
    if (!worker_ || !isSvg(picture.file)) return false;
    auto [it, added] = requested_.try_emplace(key, 0);
    if (forScreen) it->second = screen_;
    if (!added) return true;
    const std::string* svg = svgBytes(picture);
    if (svg == nullptr) {
        // Left in, the entry would make every later call believe the picture was on its way.
        requested_.erase(it);
        return false;
    }
    names_[std::get<0>(key)] = picture.name;
    worker_->make(PictureWorker::Job{std::get<0>(key), svgFor(picture, key), std::get<1>(key), std::get<2>(key),
                                     std::get<3>(key)});
    return true;
}

void PictureCache::beginScreen() {
    ++screen_;
    if (!worker_) return;
    // Dropped jobs must leave requested_ too, or request() would take them as already asked for
    // and they would never be made. Jobs already begun stay there and arrive through takeMade().
    for (const PictureWorker::Job& job : worker_->dropWaiting()) requested_.erase(Key{job.file, job.width, job.height, job.shape});
}

bool PictureCache::ready(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown) {
    if (failed_.count(picture.file.string()) != 0) return true;
    return entries_.count(keyFor(picture, pixelWidth, pixelHeight, shown)) != 0;
}

bool PictureCache::drawable(const engine::Picture& picture, float pixelWidth, float pixelHeight, std::uint64_t frame,
                            const Part& shown) {
    if (failed_.count(picture.file.string()) != 0) return true;
    // Made in the draw itself.
    if (!worker_ || !isSvg(picture.file)) return true;
    const Key key = keyFor(picture, pixelWidth, pixelHeight, shown);
    Entry* found = nullptr;
    // The exact size first, then the same fallback get() uses, so that the two agree on what can
    // be drawn.
    if (auto it = entries_.find(key); it != entries_.end()) found = &it->second;
    else found = nearest(std::get<0>(key), std::get<3>(key), std::get<1>(key));
    if (found == nullptr) return false;
    // Taking the larger value keeps a call with an older frame from making the entry look less
    // recently used.
    found->lastUsed = std::max(found->lastUsed, frame);
    return true;
}

void PictureCache::askFor(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown) {
    if (failed_.count(picture.file.string()) != 0) return;
    request(picture, keyFor(picture, pixelWidth, pixelHeight, shown), false);
}

void PictureCache::touch(const engine::Picture& picture, float pixelWidth, float pixelHeight, std::uint64_t frame,
                         const Part& shown) {
    if (auto it = entries_.find(keyFor(picture, pixelWidth, pixelHeight, shown)); it != entries_.end()) it->second.lastUsed = frame;
}

void PictureCache::keepForScreen(const engine::Picture& picture, float pixelWidth, float pixelHeight,
                                 const Part& shown) {
    const Key key = keyFor(picture, pixelWidth, pixelHeight, shown);
    // A picture may have an entry and a request at different times, so both are marked; the
    // request's mark moves to the entry when takeMade() receives it.
    if (auto it = entries_.find(key); it != entries_.end()) it->second.screen = screen_;
    if (auto it = requested_.find(key); it != requested_.end()) it->second = screen_;
}

void PictureCache::prepare(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown) {
    const std::string file = picture.file.string();
    if (failed_.count(file) != 0) return;
    const Key key = keyFor(picture, pixelWidth, pixelHeight, shown);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.screen = screen_;
        return;
    }
    if (!request(picture, key, true)) {
        // Not one the worker makes (a PNG resampled): made now, outside any draw.
        const Texture t = make(picture, key);
        if (t.texture == nullptr) {
            failed_[file] = true;
            return;
        }
        // frame_ is the last frame get() saw, so an entry made between draws counts as used then
        // and not as long unused.
        entries_[key] = Entry{t, frame_, screen_};
    }
}

void PictureCache::takeMade(double seconds, std::uint64_t frame, std::vector<std::string>& came) {
    if (!worker_) return;
    const auto start = std::chrono::steady_clock::now();
    worker_->runSome(seconds);
    // The time is checked after each picture, so at least one that is done gets through even when
    // runSome() has used it all. A long queue is spread over several calls.
    do {
        std::optional<PictureWorker::Done> done = worker_->takeDone();
        if (!done) return;
        // Added before the outcome is known, so a file that failed is reported as well.
        came.push_back(done->job.file);
        const Key key{done->job.file, done->job.width, done->job.height, done->job.shape};
        // 0 stands for no screen, and holds when the request was not found.
        std::uint64_t screen = 0;
        if (auto it = requested_.find(key); it != requested_.end()) {
            screen = it->second;
            requested_.erase(it);
        }
        const std::string& name = names_[done->job.file];
        if (done->surface == nullptr) {
            log_.write("picture '" + name + "' could not be loaded from " + done->job.file);
            failed_[done->job.file] = true;
            continue;
        }
        Texture t = toTexture(done->surface, name, done->opaque);
        t.cut = cutShape(done->job.shape);
        SDL_FreeSurface(done->surface);
        // Unlike a file that cannot be rasterised, this one is not marked as failed: its request
        // is gone, so the next draw or prepare() may ask again.
        if (t.texture == nullptr) continue;
        // An entry does not own its texture in the C++ sense, so overwriting one without this
        // would leak the old texture.
        if (auto old = entries_.find(key); old != entries_.end() && old->second.texture.texture != nullptr)
            SDL_DestroyTexture(old->second.texture.texture);
        entries_[key] = Entry{t, frame, screen};
        if (screen != screen_) dropSpareSizes(std::get<0>(key), frame);
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds);
}

// Null when the file has no entry of that shape; a cut part never stands in for the whole or for
// another part. On a tie the first in key order wins: with widths 90 and 110 made, 100 gets 90.
PictureCache::Entry* PictureCache::nearest(const std::string& file, const Shape& shape, int width) {
    Entry* best = nullptr;
    int bestGap = 0;
    // Keys sort by file first, and the zeros come before any real size because keyFor() gives at
    // least 1, so the walk starts at the file's first entry and ends at the next file.
    for (auto it = entries_.lower_bound(Key{file, 0, 0, Shape{}}); it != entries_.end() && std::get<0>(it->first) == file;
         ++it) {
        if (std::get<3>(it->first) != shape) continue;
        const int gap = std::abs(std::get<1>(it->first) - width);
        if (best == nullptr || gap < bestGap) {
            best = &it->second;
            bestGap = gap;
        }
    }
    return best;
}

PictureCache::Key PictureCache::keyFor(const engine::Picture& picture, float pixelWidth, float pixelHeight,
                                       const Part& shown) {
    // The picture keeps its own shape: scaled evenly to cover the drawn rectangle, then
    // (only if the rectangle has another shape) stretched when drawn.
    float nw = picture.nativeSize.x;
    float nh = picture.nativeSize.y;
    // Written as a negation so that a size that is not a number lands here too. A PNG is then
    // measured by loading it; an SVG is taken as square.
    if (!(nw > 0 && nh > 0)) {
        if (SDL_Surface* s = isSvg(picture.file) ? nullptr : source(picture)) {
            nw = static_cast<float>(s->w);
            nh = static_cast<float>(s->h);
        } else {
            nw = nh = 1;
        }
    }
    // The larger ratio covers the rectangle: a 100 x 50 picture drawn at 300 x 100 gives max(3, 2)
    // = 3, so 300 x 150.
    float scale = std::max(std::fabs(pixelWidth) / nw, std::fabs(pixelHeight) / nh);
    // Capping the scale rather than each edge keeps the shape: the same picture drawn 5000 wide is
    // held to a scale of 40.96, so 4096 x 2048.
    scale = std::min(scale, static_cast<float>(kMaxEdge) / std::max(nw, nh));
    const int width = std::clamp(static_cast<int>(std::lround(nw * scale)), 1, kMaxEdge);
    const int height = std::clamp(static_cast<int>(std::lround(nh * scale)), 1, kMaxEdge);
    const std::string file = picture.file.string();
    const Key own{file, width, height, kOwnShape};
    if (!isSvg(picture.file)) return own;
    const auto share = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * kShares)); };
    // Shown whole: made in its own shape (stretched when drawn in another).
    const Shape shape{share(shown.x0), share(shown.y0), share(shown.x1), share(shown.y1), 1};
    // Parts that come out empty or reversed after rounding fall back to the whole picture, as does
    // a part so nearly whole that it rounds to 0 and 10000.
    if (!cutShape(shape) || shape[2] <= shape[0] || shape[3] <= shape[1]) return own;
    auto known = reshapable_.find(file);
    // The answer is remembered per file, a no included, so the SVG is not parsed again on every
    // draw.
    if (known == reshapable_.end()) {
        const std::string* svg = svgBytes(picture);
        known = reshapable_.emplace(file, svg != nullptr && SvgBox::of(*svg).has_value()).first;
    }
    if (!known->second) return own;
    // The drawn size is that of the whole picture, so the part gets its share: 2000 pixels wide,
    // shown from 0.25 to 0.75, gives 2000 * 5000 / 10000 = 1000.
    const float shownW = std::fabs(pixelWidth) * static_cast<float>(shape[2] - shape[0]) / kShares;
    const float shownH = std::fabs(pixelHeight) * static_cast<float>(shape[3] - shape[1]) / kShares;
    return Key{file, std::clamp(static_cast<int>(std::lround(shownW)), 1, kMaxEdge),
               std::clamp(static_cast<int>(std::lround(shownH)), 1, kMaxEdge), shape};
}

PictureCache::Texture PictureCache::get(const engine::Picture& picture, float pixelWidth, float pixelHeight,
                                        std::uint64_t frame, const Part& shown) {
    const std::string file = picture.file.string();
    if (failed_.count(file) != 0) return {};
    // The count of new textures belongs to one frame and starts over at the first call with
    // another frame number.
    if (frame != frame_) {
        frame_ = frame;
        madeThisFrame_ = 0;
    }
    const Key key = keyFor(picture, pixelWidth, pixelHeight, shown);
    const int width = std::get<1>(key);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // Made away from the draw: the nearest size there is stands in until it comes (a size
    // a tween passes through is not asked for; the resting one was prepared).
    if (worker_ && isSvg(picture.file)) {
        // The limit counts draws that miss, also those whose size is already asked for, so a frame
        // passes on at most four.
        if (madeThisFrame_ < kNewTexturesPerFrame) {
            ++madeThisFrame_;
            request(picture, key, false);
        }
        const Entry* e = nearest(file, std::get<3>(key), width);
        return e != nullptr ? e->texture : Texture{};
    }
    if (madeThisFrame_ >= kNewTexturesPerFrame) {
        if (const Entry* e = nearest(file, std::get<3>(key), width)) return e->texture;
    }
    ++madeThisFrame_;
    const Texture t = make(picture, key);
    if (t.texture == nullptr) {
        failed_[file] = true;
        return {};
    }
    // The key was not found above, so no texture is overwritten here. Screen 0 leaves the entry
    // free to be dropped once it is no longer drawn.
    entries_[key] = Entry{t, frame, 0};
    dropSpareSizes(file, frame);
    return t;
}

void PictureCache::dropSpareSizes(const std::string& file, std::uint64_t frame) {
    // The file's sizes not drawn in this frame, oldest first, beyond the allowed spares.
    std::vector<std::map<Key, Entry>::iterator> spare;
    for (auto it = entries_.lower_bound(Key{file, 0, 0, Shape{}}); it != entries_.end() && std::get<0>(it->first) == file;
         ++it)
        if (it->second.lastUsed < frame && it->second.screen != screen_) spare.push_back(it);
    if (spare.size() <= static_cast<std::size_t>(kSpareSizesPerPicture)) return;
    std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Cutting the end off the list spares the most recently used: with last uses 5, 7 and 9 and
    // one spare allowed, 5 and 7 are dropped. Erasing from a map leaves the other iterators valid,
    // so the list can be worked through.
    spare.resize(spare.size() - static_cast<std::size_t>(kSpareSizesPerPicture));
    for (auto it : spare) {
        if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
        entries_.erase(it);
    }
}

// Goes by the screen mark alone, so even an entry drawn in the current frame is dropped if the
// screen has not prepared or kept it. After renewScreen(), keepForScreen() has to run first or
// everything goes.
void PictureCache::dropUnkept() {
    std::erase_if(entries_, [&](auto& entry) {
        if (entry.second.screen == screen_) return false;
        if (entry.second.texture.texture != nullptr) SDL_DestroyTexture(entry.second.texture.texture);
        return true;
    });
}

void PictureCache::evict(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Added on the right instead of subtracted on the left, since the numbers are unsigned and
        // an entry may be newer than `frame`. With a last use of 10 and 5 unused frames, it stays
        // in frame 15 and goes in 16.
        if (frame > it->second.lastUsed + unusedFrames && it->second.screen != screen_) {
            if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
