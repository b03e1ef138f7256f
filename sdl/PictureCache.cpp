/*
 * Finds or makes a texture for a picture at a requested pixel size. get() turns the request into a
 * key of file, width and height and looks it up; on a miss make() builds a surface, through
 * rasterise() for an SVG or source() for other images, and uploads it. Decoded images and SVG
 * bytes stay in memory as long as the cache, while textures go earlier through dropSpareSizes()
 * and evict(). Returned textures still belong to the cache, so callers must not destroy them or
 * hold them past a removal.
 */
#include "sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/Log.h"

namespace sdl {

namespace {
bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Whether every pixel of an RGBA32 surface is fully opaque.
bool opaque(const SDL_Surface& s) {
    // Byte 3 of a pixel is known to be alpha only in this format; for others the answer is false,
    // which merely keeps blending on.
    if (s.format == nullptr || s.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const auto* row = static_cast<const Uint8*>(s.pixels);
    for (int y = 0; y < s.h; ++y, row += s.pitch)
        for (int x = 0; x < s.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer), log_(log) {}

PictureCache::~PictureCache() {
    // The renderer must still exist here: SDL destroys a renderer's textures along with it, which
    // would leave these pointers dangling.
    for (auto& [key, entry] : entries_)
        if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [file, surface] : sources_) SDL_FreeSurface(surface);
}

// The surface returned stays owned by sources_, so callers must not free it. A failed read is not
// remembered here; get() does that through failed_.
SDL_Surface* PictureCache::source(const engine::Picture& picture) {
    const std::string file = picture.file.string();
    if (auto it = sources_.find(file); it != sources_.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // One common format, because SDL_SoftStretchLinear in make() needs source and target to have
    // the same 32-bit layout.
    SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    if (rgba != nullptr) sources_[file] = rgba;
    return rgba;
}

// Unlike source(), this returns a new surface that the caller must free.
SDL_Surface* PictureCache::rasterise(const engine::Picture& picture, int width, int height) {
    const std::string file = picture.file.string();
    auto it = svgs_.find(file);
    if (it == svgs_.end()) {
        // Opened at its end so that tellg() gives the file size.
        std::ifstream in(picture.file, std::ios::binary | std::ios::ate);
        if (!in) return nullptr;
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return nullptr;
        it = svgs_.emplace(file, std::move(bytes)).first;
    }
    const std::string& svg = it->second;
    if (rasters_)
        if (SDL_Surface* kept = rasters_->load(svg, width, height)) return kept;
    // The stream reads the string held in svgs_ in place, so that string must not change until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_Surface* rgba = drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn != nullptr) SDL_FreeSurface(drawn);
    if (rgba != nullptr && rasters_) rasters_->store(svg, *rgba);
    return rgba;
}

PictureCache::Texture PictureCache::make(const engine::Picture& picture, int width, int height) {
    const std::string file = picture.file.string();
    SDL_Surface* surface = nullptr;
    if (isSvg(picture.file)) {
        surface = rasterise(picture, width, height);
    } else if (SDL_Surface* src = source(picture)) {
        // A separate surface even when the size already matches: the shared path below frees it,
        // while src has to survive in sources_.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr && (src->w != width || src->h != height)) {
            if (SDL_SoftStretchLinear(src, nullptr, surface, nullptr) != 0) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
        } else if (surface != nullptr) {
            // Without blending, the copy takes colour and alpha as they are and does not mix them
            // with the empty target.
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(src, nullptr, surface, nullptr);
        }
    }
    if (surface == nullptr) {
        log_.write("picture '" + picture.name + "' could not be loaded from " + file + ": " +
                   IMG_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture t{texture, surface->w, surface->h, opaque(*surface)};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        log_.write("picture '" + picture.name + "' could not be made a texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return t;
}

// Keys sort by file first, so the search starts at the file's first size and stops at the next
// file. With widths 100 and 300 stored and 180 wanted, the gaps are 80 and 120 and 100 wins; a tie
// keeps the narrower one.
const PictureCache::Entry* PictureCache::nearest(const std::string& file, int width) const {
    const Entry* best = nullptr;
    int bestGap = 0;
    for (auto it = entries_.lower_bound(Key{file, 0, 0}); it != entries_.end() && std::get<0>(it->first) == file; ++it) {
        const int gap = std::abs(std::get<1>(it->first) - width);
        if (best == nullptr || gap < bestGap) {
            best = &it->second;
            bestGap = gap;
        }
    }
    return best;
}

PictureCache::Texture PictureCache::get(const engine::Picture& picture, float pixelWidth,
                                        float pixelHeight, std::uint64_t frame) {
    const std::string file = picture.file.string();
    if (failed_.count(file) != 0) return {};
    if (frame != frame_) {
        frame_ = frame;
        madeThisFrame_ = 0;
    }
    // The picture keeps its own shape: scaled evenly to cover the drawn rectangle, then
    // (only if the rectangle has another shape) stretched when drawn.
    float nw = picture.nativeSize.x;
    float nh = picture.nativeSize.y;
    // Written so that NaN is caught as well. The decoded image then gives the shape; an SVG, or an
    // image that does not load, counts as square.
    if (!(nw > 0 && nh > 0)) {
        if (SDL_Surface* s = isSvg(picture.file) ? nullptr : source(picture)) {
            nw = static_cast<float>(s->w);
            nh = static_cast<float>(s->h);
        } else {
            nw = nh = 1;
        }
    }
    // The larger ratio covers the rectangle: a 200 x 100 picture drawn at 100 x 80 gets max(0.5,
    // 0.8) = 0.8, so a 160 x 80 texture. Negative sizes count by their magnitude.
    float scale = std::max(std::fabs(pixelWidth) / nw, std::fabs(pixelHeight) / nh);
    scale = std::min(scale, static_cast<float>(kMaxEdge) / std::max(nw, nh));
    // A very thin or zero size would round to 0, which no texture can have.
    const int width = std::clamp(static_cast<int>(std::lround(nw * scale)), 1, kMaxEdge);
    const int height = std::clamp(static_cast<int>(std::lround(nh * scale)), 1, kMaxEdge);

    const Key key{file, width, height};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // Past the budget another size of the file stands in. A picture with no texture yet is made
    // all the same, since there is nothing to draw in its place.
    if (madeThisFrame_ >= kNewTexturesPerFrame) {
        if (const Entry* e = nearest(file, width)) return e->texture;
    }
    ++madeThisFrame_;
    const Texture t = make(picture, width, height);
    if (t.texture == nullptr) {
        // Later calls for this file return at the top of get(), at any size, without reading or
        // logging again.
        failed_[file] = true;
        return {};
    }
    // Stored with the current frame first, so the new size cannot be among the spares dropped
    // next.
    entries_[key] = Entry{t, frame};
    dropSpareSizes(file, frame);
    return t;
}

void PictureCache::dropSpareSizes(const std::string& file, std::uint64_t frame) {
    // The file's sizes not drawn in this frame, oldest first, beyond the allowed spares.
    std::vector<std::map<Key, Entry>::iterator> spare;
    for (auto it = entries_.lower_bound(Key{file, 0, 0}); it != entries_.end() && std::get<0>(it->first) == file; ++it)
        if (it->second.lastUsed < frame) spare.push_back(it);
    if (spare.size() <= static_cast<std::size_t>(kSpareSizesPerPicture)) return;
    std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Taking the newest off the end of the list saves them: with spares last used in frames 5, 7
    // and 9 and one allowed, 5 and 7 are dropped. Erasing from a map leaves the other iterators
    // valid.
    spare.resize(spare.size() - static_cast<std::size_t>(kSpareSizesPerPicture));
    for (auto it : spare) {
        if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
        entries_.erase(it);
    }
}

void PictureCache::evict(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Added up rather than subtracted, since frame - lastUsed would wrap if lastUsed were the
        // later one. With unusedFrames 60, an entry last used in frame 100 goes at frame 161.
        if (frame > it->second.lastUsed + unusedFrames) {
            if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
