/*
 * Jobs wait in makes_; workOnce takes the oldest, gets its pixels with the lock released and puts
 * the result in done_, from which takeDone hands results out in the order asked. With a thread,
 * run loops over workOnce and sleeps on wake_ when there is no job or enough is made; without one,
 * runSome calls it. mutex_ guards both queues and the count between them. useRasterCache belongs
 * before the first job, as workOnce holds a pointer to the cache while unlocked.
 */
#include "sdl/PictureWorker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <iterator>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace sdl {

namespace {
// Below the frame's thread: on a busy core pictures come a little later, frames never do.
void lowerThisThreadsPriority() {
#if defined(__linux__)
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}
}  // namespace

PictureWorker::PictureWorker(bool threaded) : threaded_(threaded) {
    // Started in the body, once every member is built: run() uses the mutex, queues and flags at
    // once.
    if (threaded_) thread_ = std::thread([this] { run(); });
}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A picture under way is finished first, since run() looks at stopping_ only between pictures.
    // After the join nothing adds to done_, so surfaces nobody took are freed without the lock.
    if (thread_.joinable()) thread_.join();
    for (Done& d : done_) SDL_FreeSurface(d.surface);
}

void PictureWorker::useRasterCache(std::filesystem::path folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.emplace(std::move(folder));
    cache_->allowWrites(writesAllowed_);
}

void PictureWorker::allowCacheWrites(bool allowed) {
    std::lock_guard<std::mutex> lock(mutex_);
    writesAllowed_ = allowed;
    if (cache_) cache_->allowWrites(allowed);
}

std::uintmax_t PictureWorker::cacheBytesOnDisk() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cache_ ? cache_->bytesOnDisk() : 0;
}

void PictureWorker::make(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        makes_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<PictureWorker::Job> PictureWorker::dropWaiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A job already being made is not among these; its result still arrives through takeDone.
    std::vector<Job> dropped(std::make_move_iterator(makes_.begin()), std::make_move_iterator(makes_.end()));
    makes_.clear();
    return dropped;
}

std::optional<PictureWorker::Done> PictureWorker::takeDone() {
    std::optional<Done> d;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return std::nullopt;
        d = std::move(done_.front());
        done_.pop_front();
    }
    // A place in done_ is free again, which a worker held back by kMostMadeAhead sleeps for.
    wake_.notify_one();
    return d;
}

std::size_t PictureWorker::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return makes_.size() + making_ + done_.size();
}

SDL_Surface* PictureWorker::rasterise(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    // The loader leaves the stream open. The stream reads svg's own bytes, so they must live until
    // here.
    if (rw != nullptr) SDL_RWclose(rw);
    return asRgba(drawn);
}

SDL_Surface* PictureWorker::asRgba(SDL_Surface* surface) {
    if (surface == nullptr || surface->format == nullptr) return surface;
    // Most come as RGBA already: no second copy of megabytes of pixels.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed even when the conversion failed: the caller's pointer is spent either way, and null
    // comes back.
    SDL_FreeSurface(surface);
    return rgba;
}

bool PictureWorker::opaque(const SDL_Surface& s) {
    if (s.format == nullptr || s.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const auto* row = static_cast<const Uint8*>(s.pixels);
    // Rows are stepped by pitch, which may be more than w * 4 bytes; alpha is the fourth byte of
    // each pixel.
    for (int y = 0; y < s.h; ++y, row += s.pitch)
        for (int x = 0; x < s.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    return true;
}

bool PictureWorker::workOnce(std::unique_lock<std::mutex>& lock) {
    // A few made ahead of the frames that take them, not more: each may be megabytes.
    if (!makes_.empty() && done_.size() < kMostMadeAhead) {
        Job job = std::move(makes_.front());
        makes_.pop_front();
        // Counted in the same locked stretch as the pop, so waiting() never misses the job in
        // between.
        ++making_;
        const RasterCache* cache = cache_ ? &*cache_ : nullptr;
        lock.unlock();
        Done d{std::move(job), nullptr, false};
        if (cache != nullptr) d.surface = cache->load(*d.job.svg, d.job.width, d.job.height);
        d.fromCache = d.surface != nullptr;
        if (d.surface == nullptr) {
            d.surface = rasterise(*d.job.svg, d.job.width, d.job.height);
            // Written before it is handed over, not copied to be written later: on a busy
            // core the writes would fall behind and hold megabytes of pixels.
            if (d.surface != nullptr && cache != nullptr) (void)cache->store(*d.job.svg, *d.surface);
        }
        d.opaque = d.surface != nullptr && opaque(*d.surface);
        lock.lock();
        --making_;
        done_.push_back(std::move(d));
        return true;
    }
    return false;
}

void PictureWorker::run() {
    lowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        // A false return never released the lock, so no wake-up can slip in between the check and
        // the wait.
        if (!workOnce(lock))
            wake_.wait(lock, [this] { return stopping_ || (!makes_.empty() && done_.size() < kMostMadeAhead); });
    }
}

void PictureWorker::runSome(double seconds) {
    if (threaded_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock<std::mutex> lock(mutex_);
    // The clock is read between pictures, so a slice can overrun by one. It also ends early once
    // done_ is full, until takeDone makes room.
    do {
        if (!workOnce(lock)) return;
    } while (std::chrono::steady_clock::now() < until);
}

}  // namespace sdl
