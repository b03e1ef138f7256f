#include "sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace sdl {

namespace {
bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

int stepIndex(float scale) {
    return static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-3f)) * 4.0f - 1e-4f));
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer), log_(log) {}

PictureCache::~PictureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
}

float PictureCache::scaleStep(float scale) {
    return std::exp2(static_cast<float>(stepIndex(scale)) / 4.0f);
}

PictureCache::Texture PictureCache::get(const engine::Picture& picture, float pixelWidth,
                                        float pixelHeight, std::uint64_t frame) {
    const std::string file = picture.file.string();
    if (failed_.count(file) != 0) return {};
    const bool svg = isSvg(picture.file);
    int step = 0;
    float scale = 1;
    if (svg) {
        // Scale the whole picture evenly so that it covers the drawn rectangle; the texture is
        // then stretched to the rectangle, as a picture in a rectangle of another shape is.
        const engine::Vec2 native = picture.nativeSize;
        if (native.x > 0 && native.y > 0) {
            scale = std::max(std::fabs(pixelWidth) / native.x, std::fabs(pixelHeight) / native.y);
            const float maxScale = static_cast<float>(kMaxEdge) / std::max(native.x, native.y);
            scale = std::min(scaleStep(scale), maxScale);
            step = stepIndex(scale);
        }
    }
    const Key key{file, step};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    Texture t = load(picture, svg, scale);
    if (t.texture == nullptr) {
        failed_[file] = true;
        return {};
    }
    entries_[key] = Entry{t, frame};
    return t;
}

PictureCache::Texture PictureCache::load(const engine::Picture& picture, bool svg, float scale) {
    const std::string file = picture.file.string();
    SDL_Surface* surface = nullptr;
    if (svg && picture.nativeSize.x > 0 && picture.nativeSize.y > 0) {
        const int w = std::max(1, static_cast<int>(std::lround(picture.nativeSize.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(picture.nativeSize.y * scale)));
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (surface == nullptr) {
        log_.write("picture '" + picture.name + "' could not be loaded from " + file + ": " +
                   IMG_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture t{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        log_.write("picture '" + picture.name + "' could not be made a texture: " +
                   SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return t;
}

void PictureCache::evict(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame > it->second.lastUsed + unusedFrames) {
            if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
