/*
 * Turns texts into textures and remembers them by what was asked. get() looks in texts_ first; on
 * a miss it takes a font from font(), renders, and stores the result. fit() walks down the sizes
 * of sizeStep() and lets fitsAt() try each through get(), keeping the answer in fits_. Callers
 * pass the current frame number, which marks entries as used, and evict() drops those unused for
 * too long. Open fonts read from bytes_, so that memory must stay unchanged while a font is open.
 */
#include "sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Log.h"

namespace sdl {

TextCache::TextCache(SDL_Renderer* renderer, platform::Log& log, std::string regularFont,
                     std::string boldFont)
    : renderer_(renderer), log_(log), files_{std::move(regularFont), std::move(boldFont)} {}

// Fonts are closed here, while bytes_ is still alive: members go after this body.
TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.texture.texture != nullptr) SDL_DestroyTexture(e.texture.texture);
    for (auto& [key, f] : fonts_)
        if (f.font != nullptr) TTF_CloseFont(f.font);
}

// Example above 32: 50 gives log2(50 / 32) * 12 = 7.7, rounded to 8, and 32 * 2^(8/12) is 51
// pixels, so a step may lie slightly above the wanted size. The cap of 512 is itself a step.
int TextCache::sizeStep(float pixelSize) {
    // Written with ! so that NaN gives 0 as well.
    if (!(pixelSize >= 1)) return 0;
    const float capped = std::min(pixelSize, static_cast<float>(kMaxPixelSize));
    if (capped <= 32) return static_cast<int>(std::lround(capped));
    // Steps of 2^(1/12) above 32, rounded to whole pixels.
    const float steps = std::round(std::log2(capped / 32.0f) * 12.0f);
    return static_cast<int>(std::lround(32.0f * std::exp2(steps / 12.0f)));
}

TTF_Font* TextCache::font(int pixelSize, bool bold, std::uint64_t frame) {
    const auto key = std::make_tuple(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame;
        return it->second.font;
    }
    const int which = bold ? 1 : 0;
    // One failure settles the weight for good, with a single log line; sizes already open are
    // still found above.
    if (unreadable_[which]) return nullptr;
    if (bytes_[which].empty()) {
        std::ifstream in(files_[which], std::ios::binary | std::ios::ate);
        const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (length > 0) {
            bytes_[which].resize(static_cast<std::size_t>(length));
            in.seekg(0);
            in.read(bytes_[which].data(), static_cast<std::streamsize>(bytes_[which].size()));
            if (!in) bytes_[which].clear();
        }
        if (bytes_[which].empty()) {
            unreadable_[which] = true;
            log_.write("font file " + files_[which] + " cannot be read: texts are not drawn");
            return nullptr;
        }
    }
    // The memory is not copied; the 1 makes SDL_ttf free the SDL_RWops, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_[which].data(), static_cast<int>(bytes_[which].size()));
    TTF_Font* f = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (f == nullptr) {
        unreadable_[which] = true;
        log_.write("font " + files_[which] + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = FontEntry{f, frame};
    return f;
}

// The texture stays owned by the cache: callers must not destroy it, nor use it after an evict()
// that drops it.
TextCache::Texture TextCache::get(const Request& r, std::uint64_t frame) {
    if (r.text.empty() || r.pixelSize < 1) return {};
    const bool multiLine = r.text.find('\n') != std::string::npos;
    const int wrap = std::max(0, r.wrapWidth);
    // A text that fits on one line is kept once, whatever width it may wrap at: a
    // rectangle that grows in a tween then renders nothing new.
    const Key single{r.text, r.pixelSize, 0, static_cast<int>(r.align), r.bold};
    if (!multiLine) {
        // A text 300 pixels wide serves a wrap width of 400 but not 250, which goes on to its own
        // key.
        if (auto it = texts_.find(single); it != texts_.end() && (wrap == 0 || it->second.texture.width <= wrap)) {
            it->second.lastUsed = frame;
            return it->second.texture;
        }
    }
    const Key key{r.text, r.pixelSize, wrap, static_cast<int>(r.align), r.bold};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    TTF_Font* f = font(r.pixelSize, r.bold, frame);
    if (f == nullptr) return {};
    bool wraps = multiLine || wrap > 0;
    if (wraps && !multiLine) {
        int width = 0;
        // Measured before rendering: a text that fits its width is drawn as one line and stored
        // under the single key.
        if (TTF_SizeUTF8(f, r.text.c_str(), &width, nullptr) == 0 && width <= wrap) wraps = false;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wraps) {
        // The alignment is a setting of the font, which texts of the same size and weight share,
        // so it is set before each wrapped rendering.
        TTF_SetFontWrappedAlign(f, r.align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : r.align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        surface = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
    }
    Texture t;
    if (surface != nullptr) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        t.width = surface->w;
        t.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (t.texture != nullptr) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    // A text that cannot be rendered is remembered too, so it is not retried every frame.
    texts_[wraps ? key : single] = Entry{t, frame};
    return t;
}

bool TextCache::fitsAt(const Request& r, int width, int height, std::uint64_t frame) {
    const Texture t = get(r, frame);
    if (t.texture == nullptr) return true;  // nothing drawn overflows nothing
    if (t.width > width || t.height > height) return false;
    if (r.wrapWidth <= 0) return true;
    // The wrap breaks a word longer than the line inside it: such a size does not fit.
    TTF_Font* f = font(r.pixelSize, r.bold, frame);
    if (f == nullptr) return true;
    std::size_t start = 0;
    while (start < r.text.size()) {
        std::size_t end = r.text.find_first_of(" \n", start);
        if (end == std::string::npos) end = r.text.size();
        if (end > start) {
            const std::string word = r.text.substr(start, end - start);
            int w = 0;
            if (TTF_SizeUTF8(f, word.c_str(), &w, nullptr) == 0 && w > width) return false;
        }
        start = end + 1;
    }
    return true;
}

TextCache::Fit TextCache::fit(Request r, float wanted, float smallest, int width, int height,
                              std::uint64_t frame) {
    const int top = sizeStep(wanted);
    // Keeps bottom at 1 or more and, unless top is 0, no higher than top. A wanted size below 1
    // makes top 0, so the loop is skipped and the answer is size 1, not fitting.
    const int bottom = std::max(1, std::min(top, sizeStep(smallest)));
    const FitKey key{r.text, top, bottom, width, height, r.wrapWidth, r.bold};
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    if (fits_.size() > 4096) fits_.clear();  // texts that come and go: start afresh
    Fit found{bottom, false};
    for (int size = top; size >= bottom;) {
        r.pixelSize = size;
        if (fitsAt(r, width, height, frame)) {
            found = {size, true};
            break;
        }
        // The next smaller step (steps are exact pixels up to 32).
        int next = sizeStep(static_cast<float>(size) * 0.96f);
        // From 51 the next step is 48. At 10, 9.6 rounds back to 10, so one is subtracted to keep
        // the loop moving.
        if (next >= size) next = size - 1;
        size = next;
    }
    fits_[key] = found;
    return found;
}

void TextCache::evict(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Last used in frame 100 with 60 allowed: kept up to 160, dropped at 161. Adding on this
        // side avoids an unsigned underflow.
        if (frame > it->second.lastUsed + unusedFrames) {
            if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Drawing a cached text does not renew its font, so a font may close while its texts live on;
    // font() opens it again from bytes_.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame > it->second.lastUsed + unusedFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
