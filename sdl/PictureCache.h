#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Resources.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {
class Log;
}

namespace sdl {

// Textures of pictures. An SVG is rasterised at the size it is drawn, rounded up to a size
// step, so it stays crisp at any window size without being rebuilt every frame; a PNG is
// loaded once at its own size. Entries not used for a while are dropped.
class PictureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    PictureCache(SDL_Renderer* renderer, platform::Log& log);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for drawing the picture about pixelWidth x pixelHeight large; null texture
    // when it cannot be loaded (logged once per file).
    Texture get(const engine::Picture& picture, float pixelWidth, float pixelHeight,
                std::uint64_t frame);
    // Drops entries last used more than `unusedFrames` frames before `frame`.
    void evict(std::uint64_t frame, std::uint64_t unusedFrames);
    std::size_t size() const { return entries_.size(); }

    // The rasterising scale step at or above `scale`: quarter octaves (about 19 % apart).
    static float scaleStep(float scale);
    // Largest edge of a rasterised picture, in pixels.
    static constexpr int kMaxEdge = 4096;

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int>;  // file, scale step index (0 for PNG)

    Texture load(const engine::Picture& picture, bool svg, float scale);

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::map<Key, Entry> entries_;
    std::map<std::string, bool> failed_;  // files that could not be loaded, logged once
};

}  // namespace sdl
