#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Resources.h"
#include "sdl/RasterCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {
class Log;
}

namespace sdl {

// Textures of pictures, made at the pixel size they are drawn so that they stay crisp and
// need no scaling when drawn (which a software renderer does slowly). An SVG is rasterised
// at that size; a PNG is read once and resampled. A picture whose size changes every frame
// (a tween) gets at most a few new textures a frame; past that it is drawn from the
// nearest texture it already has. Entries not used for a while are dropped.
class PictureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn untinted, it needs no blending
    };

    PictureCache(SDL_Renderer* renderer, platform::Log& log);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for drawing the picture pixelWidth x pixelHeight large; its own size is
    // that size rounded when the picture keeps its shape. Null texture when the picture
    // cannot be loaded (logged once per file).
    Texture get(const engine::Picture& picture, float pixelWidth, float pixelHeight,
                std::uint64_t frame);
    // Drops entries last used more than `unusedFrames` frames before `frame`.
    void evict(std::uint64_t frame, std::uint64_t unusedFrames);
    // Rasterised SVGs are kept in (and first looked for in) this folder across runs.
    void useRasterCache(std::filesystem::path folder) { rasters_.emplace(std::move(folder)); }
    std::size_t size() const { return entries_.size(); }

    static constexpr int kMaxEdge = 4096;
    static constexpr int kNewTexturesPerFrame = 4;
    // Sizes of one picture kept beside those drawn in the current frame: a picture that a
    // tween scales passes through many sizes, and each would otherwise stay for a while.
    static constexpr int kSpareSizesPerPicture = 1;

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;  // file, width, height

    Texture make(const engine::Picture& picture, int width, int height);
    SDL_Surface* source(const engine::Picture& picture);
    SDL_Surface* rasterise(const engine::Picture& picture, int width, int height);
    const Entry* nearest(const std::string& file, int width) const;
    void dropSpareSizes(const std::string& file, std::uint64_t frame);

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::map<Key, Entry> entries_;
    std::map<std::string, SDL_Surface*> sources_;  // PNGs as read, to resample from
    std::map<std::string, std::string> svgs_;      // SVG files as read, to rasterise from
    std::optional<RasterCache> rasters_;
    std::map<std::string, bool> failed_;           // files that could not be loaded, logged once
    std::uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

}  // namespace sdl
