#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace sdl {

// Rasterised pictures kept on disk between runs, so that a start shows its first frame
// without rasterising a single SVG. A raster is found by the hash of the picture file's
// bytes and its pixel size: an edited picture, or another window size, simply makes a new
// one. Files are PNGs (small: a phone's backgrounds would be megabytes each as raw pixels),
// written whole (a temporary file renamed) and checked when read; anything odd is removed and
// the picture rasterised again. The folder is kept under a size cap, the rasters read or
// written longest ago dropped first. It never takes the room a save needs: nothing is written
// while writes are held (the saved store waits to save) or the disk is nearly full.
// One thread uses a cache at a time.
class RasterCache {
public:
    static constexpr std::uintmax_t kDefaultCapBytes = 8u * 1024u * 1024u;
    // Free space on the disk below which (with the raster) nothing is written.
    static constexpr std::uintmax_t kKeepFreeBytes = 64u * 1024u * 1024u;

    explicit RasterCache(std::filesystem::path folder, std::uintmax_t capBytes = kDefaultCapBytes);

    // The stored raster of these picture bytes at width x height, as a new RGBA32 surface
    // (the caller frees it); null when there is none or it does not read back whole.
    SDL_Surface* load(std::string_view pictureBytes, int width, int height) const;
    // Stores an RGBA32 surface as the raster of these picture bytes, then keeps the folder
    // under its cap. False when nothing was written (held, no room, a failure): the cache
    // only saves time.
    bool store(std::string_view pictureBytes, const SDL_Surface& rgba) const;
    // Writes wait while this is false; may be set from any thread.
    void allowWrites(bool allowed) { writesAllowed_.store(allowed); }
    // Bytes of the rasters in the folder.
    std::uintmax_t bytesOnDisk() const;

    static std::uint64_t hashOf(std::string_view bytes);

private:
    std::filesystem::path fileFor(std::uint64_t hash, int width, int height) const;
    void keepUnderCap() const;

    std::filesystem::path folder_;
    std::uintmax_t capBytes_;
    std::atomic<bool> writesAllowed_{true};
};

}  // namespace sdl
