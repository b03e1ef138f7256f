#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/TextLabel.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {
class Log;
}

namespace sdl {

// Rendered texts (white, tinted when drawn) and the fonts they need. A text is rendered once
// per text, size, wrap width, alignment and weight, and kept while it is drawn; entries
// not used for a while are dropped. The font files are read once into memory.
class TextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Request {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;  // pixels; 0: no wrapping (line breaks still break)
        engine::TextAlign align = engine::TextAlign::Center;
        bool bold = false;
    };

    TextCache(SDL_Renderer* renderer, platform::Log& log, std::string regularFont,
              std::string boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null texture for the empty text, a size below 1, or a font that cannot be had.
    Texture get(const Request& request, std::uint64_t frame);

    struct Fit {
        int pixelSize = 0;
        bool fits = false;
    };
    // For a text that shrinks to fit: the largest size step from `wanted` down to `smallest`
    // (pixels) at which the request's text fits width x height pixels, wrapped at the width
    // when it wraps (and then with no word broken across lines); the smallest step, not
    // fitting, when none does. Remembered per text and box, so a frame asks cheaply.
    Fit fit(Request request, float wanted, float smallest, int width, int height, std::uint64_t frame);
    void evict(std::uint64_t frame, std::uint64_t unusedFrames);
    std::size_t size() const { return texts_.size(); }

    // The size fonts are opened at for a wanted pixel size: exact up to 32, then steps of
    // about 6 %, so a text that grows in a tween is not rendered anew every frame.
    static int sizeStep(float pixelSize);
    static constexpr int kMaxPixelSize = 512;

private:
    using Key = std::tuple<std::string, int, int, int, bool>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize, bool bold, std::uint64_t frame);
    bool fitsAt(const Request& request, int width, int height, std::uint64_t frame);
    using FitKey = std::tuple<std::string, int, int, int, int, int, bool>;

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::string files_[2];
    std::vector<char> bytes_[2];  // font file contents; fonts read from them
    bool unreadable_[2] = {false, false};
    std::map<std::tuple<int, bool>, FontEntry> fonts_;
    std::map<Key, Entry> texts_;
    std::map<FitKey, Fit> fits_;
};

}  // namespace sdl
