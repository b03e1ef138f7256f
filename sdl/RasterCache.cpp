/*
 * hashOf and fileFor turn picture bytes and a pixel size into one file name, which load and store
 * share, so what one writes the other finds. A successful load sets the file's write time to now,
 * and store ends with keepUnderCap, which deletes by that time; the folder itself is the whole
 * record, with no index in memory. A failed load gives null and a failed store false, so the
 * caller can carry on with pixels it makes itself.
 */
#include "sdl/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace sdl {

namespace {
constexpr const char* kExtension = ".png";
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

std::uint64_t RasterCache::hashOf(std::string_view bytes) {
    // FNV-1a, 64 bits: a picture file is a few hundred bytes, and this only has to tell
    // one version of a picture from another.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // Through unsigned char, since a signed char above 127 would spread its sign into the
        // upper bits and give another hash on other platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::filesystem::path RasterCache::fileFor(std::uint64_t hash, int width, int height) const {
    char name[64];
    // Hash 0x1a at 320 x 200 gives "000000000000001a-320x200.png". The longest name fits well
    // within the 64 bytes.
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(hash), width, height,
                  kExtension);
    return folder_ / name;
}

SDL_Surface* RasterCache::load(std::string_view pictureBytes, int width, int height) const {
    if (width < 1 || height < 1) return nullptr;
    const std::filesystem::path file = fileFor(hashOf(pictureBytes), width, height);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    SDL_Surface* read = IMG_Load(file.string().c_str());
    SDL_Surface* rgba = nullptr;
    if (read != nullptr && read->w == width && read->h == height) {
        // As read when it is RGBA already (no second copy of its pixels).
        rgba = read->format->format == SDL_PIXELFORMAT_RGBA32 ? read : SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        // Ownership passes to rgba, so the free below spares the surface being returned.
        if (rgba == read) read = nullptr;
    }
    if (read != nullptr) SDL_FreeSurface(read);
    if (rgba == nullptr) {
        std::filesystem::remove(file, ec);  // broken or not ours: made again
        return nullptr;
    }
    // Read now: the last to go when the folder is over its cap.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    return rgba;
}

bool RasterCache::store(std::string_view pictureBytes, const SDL_Surface& rgba) const {
    if (!writesAllowed_.load()) return false;
    if (rgba.format == nullptr || rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w < 1 || rgba.h < 1)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::space_info room = std::filesystem::space(folder_, ec);
    const std::uintmax_t raw = static_cast<std::uintmax_t>(rgba.w) * static_cast<std::uintmax_t>(rgba.h) * 4u;
    // Raw size stands in for the PNG's, not yet known: 1080 x 1920 counts as 8,294,400 bytes on
    // top of the reserve. The ec test matters, as a failed space() reports the largest possible
    // value; it also catches a folder that could not be created.
    if (ec || room.available < kKeepFreeBytes + raw) return false;
    const std::filesystem::path file = fileFor(hashOf(pictureBytes), rgba.w, rgba.h);
    std::filesystem::path temporary = file;
    // With this ending load never opens a half-written file, and keepUnderCap sweeps away one left
    // behind.
    temporary += ".part";
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&rgba), temporary.string().c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    keepUnderCap();
    // keepUnderCap may have dropped the new raster too, as when it alone is larger than the cap.
    return std::filesystem::exists(file, ec);
}

std::uintmax_t RasterCache::bytesOnDisk() const {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::uintmax_t size = it->file_size(ec);
        if (!ec) total += size;
        // Cleared so that one unreadable entry is skipped rather than ending the loop, whose
        // condition tests ec.
        ec.clear();
    }
    return total;
}

void RasterCache::keepUnderCap() const {
    struct Kept {
        std::filesystem::path file;
        std::filesystem::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        const std::filesystem::path& p = it->path();
        // Files with any other extension are deleted, so the folder must belong to the cache
        // alone.
        if (p.extension() != kExtension) {
            // Rasters of an older kind (raw pixels) and leftovers of a write cut short.
            std::filesystem::remove(p, e);
            continue;
        }
        const std::uintmax_t size = it->file_size(e);
        const auto used = it->last_write_time(e);
        if (e) continue;
        kept.push_back({p, used, size});
        total += size;
    }
    if (total <= capBytes_) return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // Oldest first, just until the total fits: with a cap of 8 MB and files of 3, 4 and 2 MB,
    // dropping the first leaves 6 and the rest stay. A file that cannot be removed still counts,
    // and the next one is tried.
    for (const Kept& k : kept) {
        if (total <= capBytes_) break;
        std::error_code e;
        if (std::filesystem::remove(k.file, e)) total -= k.size;
    }
}

}  // namespace sdl
