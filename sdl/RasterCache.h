#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace sdl {

// Rasterised pictures kept on disk between runs, so that a start shows its first frame
// without rasterising a single SVG. A raster is found by the hash of the picture file's
// bytes and its pixel size: an edited picture, or another window size, simply makes a new
// one. Files are raw RGBA behind a small header, written whole (a temporary file renamed)
// and checked when read; anything odd is ignored and the picture rasterised again.
class RasterCache {
public:
    explicit RasterCache(std::filesystem::path folder);

    // The stored raster of these picture bytes at width x height, as a new RGBA32 surface
    // (the caller frees it); null when there is none or it does not read back whole.
    SDL_Surface* load(std::string_view pictureBytes, int width, int height) const;
    // Stores an RGBA32 surface as the raster of these picture bytes. Failures are ignored:
    // the cache only saves time.
    void store(std::string_view pictureBytes, const SDL_Surface& rgba) const;

    static std::uint64_t hashOf(std::string_view bytes);

private:
    std::filesystem::path fileFor(std::uint64_t hash, int width, int height) const;

    std::filesystem::path folder_;
};

}  // namespace sdl
