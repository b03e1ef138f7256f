// Records the SDL drawing calls of a program it is preloaded into (LD_PRELOAD), so that the
// bare replay (bare_replay.cpp) can make the same calls without the program. Benchmarks only.
//   WW_DRAW_TRACE=DIR   the calls go to DIR/calls.txt, one a line; each texture made from a
//                       surface has its pixels in DIR/<id>.px (w, h, pitch, format, pixels)
// Texture and target ids are numbers given here in the order textures are made; 0 is the
// window. A frame ends at each present.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {

// Held by the hooks that add or remove a texture, around the id map, the counter and the line they
// write. It is not recursive, so those hooks call the real create or destroy function outside it.
std::mutex mutex;
// Stays null until out() opens the file, and is then left open for the rest of the process.
std::FILE* calls = nullptr;
std::string folder;
// Keyed by address. An entry goes when its texture is destroyed, so a later texture at the same
// address gets a number of its own.
std::map<const SDL_Texture*, unsigned long> ids;
// Starts at 1 because 0 is taken by the window.
unsigned long nextId = 1;

// Opens the trace at the first hook that asks, and sets folder on the way. A null return means
// that nothing is recorded, and the hooks then only pass the call on. The directory must exist
// already, since fopen does not make it; after a failed open calls is still null, so the next hook
// tries again. Mode "w" empties an earlier trace in the same directory.
std::FILE* out() {
    if (calls == nullptr) {
        const char* dir = std::getenv("WW_DRAW_TRACE");
        if (dir == nullptr) return nullptr;
        folder = dir;
        calls = std::fopen((folder + "/calls.txt").c_str(), "w");
    }
    return calls;
}

// Gives 0 for a null texture and also for one that was never numbered here.
unsigned long idOf(const SDL_Texture* t) {
    if (t == nullptr) return 0;
    auto it = ids.find(t);
    return it == ids.end() ? 0 : it->second;
}

// RTLD_NEXT looks past this library for the next definition of the name, which is SDL's own; a
// plain call would come back to the hook. The cast is unchecked, so F must match the SDL signature
// exactly.
template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    // Being a function static, the address is looked up once, at the first call. The same holds in
    // every hook below.
    static auto real = next<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    SDL_Texture* t = real(r, format, access, w, h);
    std::lock_guard<std::mutex> lock(mutex);
    // A failed creation takes no number, so the ids in the trace have no gaps from it.
    if (t != nullptr && out() != nullptr) {
        ids[t] = nextId;
        // The counter moves on only here, after the map has taken the same value: the first
        // texture is stored as 1 and written as "T 1 ...", and the next one gets 2.
        std::fprintf(calls, "T %lu %u %d %d %d\n", nextId++, format, access, w, h);
    }
    return t;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    static auto real = next<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    SDL_Texture* t = real(r, s);
    std::lock_guard<std::mutex> lock(mutex);
    if (t != nullptr && out() != nullptr) {
        const unsigned long id = nextId++;
        ids[t] = id;
        Uint32 format = 0;
        // The renderer may have picked another format than the surface's, so the format is asked
        // of the finished texture.
        SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
        std::fprintf(calls, "S %lu %u %d %d\n", id, format, s->w, s->h);
        // The texture's own pixels, in its own format, as the program's surface converts.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
        // If the conversion fails, the S line is already written but no pixel file goes with it.
        if (converted != nullptr) {
            if (std::FILE* px = std::fopen((folder + "/" + std::to_string(id) + ".px").c_str(), "wb")) {
                // Four native ints come before the pixels, in this order. With 4-byte ints, a 10
                // by 4 texture of 32-bit pixels and pitch 40 makes a file of 16 + 40 * 4 = 176
                // bytes.
                const int head[4] = {converted->w, converted->h, converted->pitch, static_cast<int>(format)};
                std::fwrite(head, sizeof head, 1, px);
                // Whole rows of pitch bytes are written, padding included, so a reader must step
                // by the pitch and not by the width.
                std::fwrite(converted->pixels, static_cast<std::size_t>(converted->pitch), static_cast<std::size_t>(converted->h), px);
                std::fclose(px);
            }
            SDL_FreeSurface(converted);
        }
    }
    return t;
}

void SDL_DestroyTexture(SDL_Texture* t) {
    static auto real = next<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    {
        // The entry is erased before the real destroy frees the address; the other way round, a
        // new texture could take that address and lose its fresh id. The inner block releases the
        // lock before SDL is called.
        std::lock_guard<std::mutex> lock(mutex);
        // Null and unnumbered textures both give 0 here and leave no D line.
        if (out() != nullptr && idOf(t) != 0) {
            std::fprintf(calls, "D %lu\n", idOf(t));
            ids.erase(t);
        }
    }
    real(t);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*)>("SDL_SetRenderTarget");
    // A null target, meaning the window, is written as "R 0". The line goes out before the real
    // call, so it is there whatever SDL returns.
    if (out() != nullptr) std::fprintf(calls, "R %lu\n", idOf(t));
    return real(r, t);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_BlendMode)>("SDL_SetRenderDrawBlendMode");
    if (out() != nullptr) std::fprintf(calls, "B %d\n", static_cast<int>(m));
    return real(r, m);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    static auto real = next<int (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8)>("SDL_SetRenderDrawColor");
    if (out() != nullptr) std::fprintf(calls, "C %u %u %u %u\n", cr, cg, cb, ca);
    return real(r, cr, cg, cb, ca);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* c) {
    static auto real = next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderSetClipRect");
    if (out() != nullptr) {
        // A bare K stands for a null rectangle, which turns clipping off; otherwise four numbers
        // follow.
        if (c == nullptr) std::fprintf(calls, "K\n");
        else std::fprintf(calls, "K %d %d %d %d\n", c->x, c->y, c->w, c->h);
    }
    return real(r, c);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
    static auto real = next<int (*)(SDL_Texture*, SDL_BlendMode)>("SDL_SetTextureBlendMode");
    if (out() != nullptr) std::fprintf(calls, "TB %lu %d\n", idOf(t), static_cast<int>(m));
    return real(t, m);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    static auto real = next<int (*)(SDL_Texture*, Uint8)>("SDL_SetTextureAlphaMod");
    if (out() != nullptr) std::fprintf(calls, "TA %lu %u\n", idOf(t), a);
    return real(t, a);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
    static auto real = next<int (*)(SDL_Texture*, Uint8, Uint8, Uint8)>("SDL_SetTextureColorMod");
    if (out() != nullptr) std::fprintf(calls, "TC %lu %u %u %u\n", idOf(t), cr, cg, cb);
    return real(t, cr, cg, cb);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
    static auto real = next<int (*)(SDL_Texture*, SDL_ScaleMode)>("SDL_SetTextureScaleMode");
    if (out() != nullptr) std::fprintf(calls, "TS %lu %d\n", idOf(t), static_cast<int>(m));
    return real(t, m);
}

int SDL_RenderClear(SDL_Renderer* r) {
    static auto real = next<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (out() != nullptr) std::fprintf(calls, "X\n");
    return real(r);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static auto real = next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    if (out() != nullptr && rect != nullptr) std::fprintf(calls, "F %d %d %d %d\n", rect->x, rect->y, rect->w, rect->h);
    return real(r, rect);
}

namespace {
// Adds one rectangle to a line already begun, with a leading space as separator. A null one
// becomes a single "-", so a reader has to expect either one field or four. It uses calls
// directly, so out() must have succeeded first.
void rect(const SDL_Rect* r) {
    if (r == nullptr) std::fprintf(calls, " -");
    else std::fprintf(calls, " %d %d %d %d", r->x, r->y, r->w, r->h);
}
// Nine significant digits are enough to read any float back to the same value: 0.1f is written as
// 0.100000001.
void frect(const SDL_FRect* r) {
    if (r == nullptr) std::fprintf(calls, " -");
    else std::fprintf(calls, " %.9g %.9g %.9g %.9g", static_cast<double>(r->x), static_cast<double>(r->y),
                      static_cast<double>(r->w), static_cast<double>(r->h));
}
}  // namespace

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    if (out() != nullptr) {
        // The line is built in pieces: a copy of all of texture 3 to a 64 by 64 square at 10, 20
        // reads "P 3 - 10 20 64 64".
        std::fprintf(calls, "P %lu", idOf(t));
        rect(src);
        rect(dst);
        std::fprintf(calls, "\n");
    }
    return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
    if (out() != nullptr) {
        std::fprintf(calls, "PF %lu", idOf(t));
        rect(src);
        frect(dst);
        std::fprintf(calls, "\n");
    }
    return real(r, t, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* centre, SDL_RendererFlip flip) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                                    const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
    if (out() != nullptr) {
        std::fprintf(calls, "E %lu", idOf(t));
        rect(src);
        frect(dst);
        // A null centre, for which SDL turns about the middle of dst, takes one "-" in place of
        // the two coordinates.
        if (centre == nullptr) std::fprintf(calls, " %.9g - %d\n", angle, static_cast<int>(flip));
        else std::fprintf(calls, " %.9g %.9g %.9g %d\n", angle, static_cast<double>(centre->x),
                          static_cast<double>(centre->y), static_cast<int>(flip));
    }
    return real(r, t, src, dst, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* indices, int ni) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
        "SDL_RenderGeometry");
    if (out() != nullptr) {
        // The vertex count comes first so that a reader knows how many groups of eight numbers
        // follow: position, colour, texture coordinates. A quad of 4 vertices and 6 indices has 32
        // numbers, then the 6, then the six indices.
        std::fprintf(calls, "G %lu %d", idOf(t), n);
        for (int i = 0; i < n; ++i)
            std::fprintf(calls, " %.9g %.9g %u %u %u %u %.9g %.9g", static_cast<double>(v[i].position.x),
                         static_cast<double>(v[i].position.y), v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a,
                         static_cast<double>(v[i].tex_coord.x), static_cast<double>(v[i].tex_coord.y));
        // Without an index array the count is written as 0 whatever ni says, and the vertices are
        // then taken in order.
        std::fprintf(calls, " %d", indices != nullptr ? ni : 0);
        for (int i = 0; indices != nullptr && i < ni; ++i) std::fprintf(calls, " %d", indices[i]);
        std::fprintf(calls, "\n");
    }
    return real(r, t, v, n, indices, ni);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    // Written ahead of the real present, so every line since the previous Q belongs to this frame.
    if (out() != nullptr) std::fprintf(calls, "Q\n");
    real(r);
}

}  // extern "C"
