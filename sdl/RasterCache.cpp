/*
 * Saves pixel buffers to disk and reads them back, one file for each content hash and size.
 * store() and load() derive the file name and header from the same values, so load() can build the
 * header it expects and compare bytes. Rows lie packed in the file but may be padded in a surface,
 * so both sides copy row by row and step by the pitch in memory.
 */
#include "sdl/RasterCache.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace sdl {

namespace {
constexpr std::array<char, 4> kMagic{'W', 'W', 'R', '1'};
// Magic, width, height and hash, in the order and at the offsets header() uses; the two must
// change together.
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 8;

// Lowest byte first whatever the machine's own order: 300 becomes 44, 1, 0, 0.
void put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put64(char* at, std::uint64_t v) {
    put32(at, static_cast<std::uint32_t>(v));
    put32(at + 4, static_cast<std::uint32_t>(v >> 32));
}

void header(char* out, std::uint64_t hash, int width, int height) {
    std::memcpy(out, kMagic.data(), kMagic.size());
    put32(out + 4, static_cast<std::uint32_t>(width));
    put32(out + 8, static_cast<std::uint32_t>(height));
    put64(out + 12, hash);
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::uint64_t RasterCache::hashOf(std::string_view bytes) {
    // FNV-1a, 64 bits: a picture file is a few hundred bytes, and this only has to tell
    // one version of a picture from another.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // Through unsigned char, because a signed char above 127 would spread its sign into the
        // upper bits and make the hash depend on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::filesystem::path RasterCache::fileFor(std::uint64_t hash, int width, int height) const {
    char name[64];
    // Hash 0xab at 64 x 32 gives 00000000000000ab-64x32.rgba. The longest possible name takes 46
    // bytes with its end mark, so it fits.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), width, height);
    return folder_ / name;
}

SDL_Surface* RasterCache::load(std::string_view pictureBytes, int width, int height) const {
    if (width < 1 || height < 1) return nullptr;
    const std::uint64_t hash = hashOf(pictureBytes);
    std::ifstream in(fileFor(hash, width, height), std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The size must match exactly, 20 + 16 = 36 bytes for a 2 x 2 raster, so a cut-off file is
    // turned away before a surface is allocated.
    if (static_cast<std::size_t>(in.tellg()) != kHeaderBytes + pixels) return nullptr;
    in.seekg(0);
    char head[kHeaderBytes];
    char want[kHeaderBytes];
    header(want, hash, width, height);
    if (!in.read(head, kHeaderBytes) || std::memcmp(head, want, kHeaderBytes) != 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    bool ok = true;
    auto* row = static_cast<char*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height && ok; ++y, row += surface->pitch)
        ok = static_cast<bool>(in.read(row, static_cast<std::streamsize>(rowBytes)));
    if (!ok) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void RasterCache::store(std::string_view pictureBytes, const SDL_Surface& rgba) const {
    if (rgba.format == nullptr || rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w < 1 || rgba.h < 1) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = fileFor(hashOf(pictureBytes), rgba.w, rgba.h);
    std::filesystem::path temporary = file;
    // Beside the final file, so that the rename stays within one folder.
    temporary += ".part";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        char head[kHeaderBytes];
        header(head, hashOf(pictureBytes), rgba.w, rgba.h);
        out.write(head, kHeaderBytes);
        const auto* row = static_cast<const char*>(rgba.pixels);
        for (int y = 0; y < rgba.h && out; ++y, row += rgba.pitch)
            out.write(row, static_cast<std::streamsize>(rgba.w) * 4);
        if (!out) {
            // Closed first, since some systems refuse to remove an open file.
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace sdl
