#pragma once
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdl/RasterCache.h"

struct SDL_Surface;

namespace sdl {

// Makes the pixels of SVG pictures away from the frame: read back from the raster cache, or
// rasterised and stored there, on a thread of low priority, and handed back as surfaces for
// the frame to turn into textures. Where there are no threads (the
// browser) the work is done in slices between frames instead (runSome).
class PictureWorker {
public:
    struct Job {
        std::string file;  // the picture file, as the picture cache knows it
        std::shared_ptr<const std::string> svg;
        int width = 0;
        int height = 0;
        std::array<int, 5> shape{};  // the picture cache's, handed back with it
    };
    struct Done {
        Job job;
        SDL_Surface* surface = nullptr;  // RGBA32, the taker's; null: it could not be made
        bool fromCache = false;
        bool opaque = false;  // every pixel fully opaque
    };

    // Pictures made and not yet taken at most, before the worker waits.
    static constexpr std::size_t kMostMadeAhead = 2;

    explicit PictureWorker(bool threaded);
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    void useRasterCache(std::filesystem::path folder);
    // Rasters are written only while this holds (see RasterCache); any thread.
    void allowCacheWrites(bool allowed);
    std::uintmax_t cacheBytesOnDisk() const;

    void make(Job job);
    // The jobs asked for and not yet begun, taken back (a new screen: the last one's are stale).
    std::vector<Job> dropWaiting();
    std::optional<Done> takeDone();
    // Pictures asked for and not yet taken.
    std::size_t waiting() const;
    // Without a thread: does the work queued, one picture at least, until `seconds` have
    // passed. With one: nothing.
    void runSome(double seconds);
    bool threaded() const { return threaded_; }

    // Pixels of the picture at that size: read back from the cache when there, else
    // rasterised. (The frame's own path, where pictures are made in the draw.)
    static SDL_Surface* rasterise(const std::string& svg, int width, int height);
    // The surface as RGBA32: itself when it is, else a converted copy (it is freed).
    static SDL_Surface* asRgba(SDL_Surface* surface);
    // Whether every pixel of an RGBA32 surface is fully opaque.
    static bool opaque(const SDL_Surface& rgba);

private:
    void run();
    // One piece of work, taken from the queues under the lock; false when there was none.
    bool workOnce(std::unique_lock<std::mutex>& lock);

    bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> makes_;
    std::deque<Done> done_;
    std::size_t making_ = 0;  // taken from makes_, not yet in done_
    bool stopping_ = false;
    std::optional<RasterCache> cache_;
    bool writesAllowed_ = true;
    std::thread thread_;
};

}  // namespace sdl
