#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <array>
#include <tuple>
#include <vector>

#include "engine/Resources.h"
#include "sdl/PictureWorker.h"
#include "sdl/RasterCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {
class Log;
}

namespace sdl {

// The part of a picture that is shown, as shares of it (a background cut to the window).
struct PicturePart {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Textures of pictures, made at the pixel size they are drawn so that they stay crisp and
// need no scaling when drawn (which a software renderer does slowly). An SVG is rasterised
// at that size; a PNG is read once and resampled. A picture whose size changes every frame
// (a tween) gets at most a few new textures a frame; past that it is drawn from the
// nearest texture it already has. Entries not used for a while are dropped.
// With making deferred, an SVG is never rasterised in the draw: pictures are asked for
// ahead (prepare) and made by a PictureWorker; one still missing is drawn from the nearest
// size made, or not at all until it comes. Entries prepared for the current screen stay
// until another screen begins.
class PictureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn untinted, it needs no blending
        bool cut = false;     // it holds only the part shown (see Part), not the whole picture
    };
    using Part = PicturePart;

    PictureCache(SDL_Renderer* renderer, platform::Log& log);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for drawing the picture pixelWidth x pixelHeight large; its own size is
    // that size rounded when the picture keeps its shape. Null texture when the picture
    // cannot be loaded (logged once per file).
    // An SVG shown only in part, or in another shape than its own, is made as that part at
    // that shape (cut), the rest of the picture never rasterised.
    Texture get(const engine::Picture& picture, float pixelWidth, float pixelHeight, std::uint64_t frame,
                const Part& shown = {});
    // Drops entries last used more than `unusedFrames` frames before `frame`, but those of
    // the current screen.
    void evict(std::uint64_t frame, std::uint64_t unusedFrames);
    // Rasterised SVGs are kept in (and first looked for in) this folder across runs.
    void useRasterCache(std::filesystem::path folder);
    std::size_t size() const { return entries_.size(); }

    // SVGs are made by a worker (on a thread when `threaded`) instead of in get().
    void deferMaking(bool threaded);
    // The picture will be drawn at this size: made soon if it is not there, and kept while
    // the current screen lasts.
    void prepare(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown = {});
    // A new screen: what the last one prepared may go, and what it asked for and the worker
    // has not begun is dropped, so that the new screen's pictures come first (a stand-in
    // still missing is asked for again when it is drawn).
    void beginScreen();
    // The screen's pictures are counted again (keepForScreen): those not kept may go, and
    // nothing asked for is dropped.
    void renewScreen() { ++screen_; }
    // Keeps the picture at that size (made or asked for) while the current screen lasts, as
    // prepare() does, but asks for nothing new.
    void keepForScreen(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown = {});
    // Drops every entry the current screen does not keep.
    void dropUnkept();
    // Turns pictures the worker has made into textures for `seconds` at most (one at least),
    // first giving the worker that time where it has no thread. The files of those that
    // came go into `came`.
    void takeMade(double seconds, std::uint64_t frame, std::vector<std::string>& came);
    // Whether get() would give the picture's own texture at that size now (not a stand-in,
    // nor nothing while it is made); a picture that cannot be loaded counts as ready.
    bool ready(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown = {});
    // Whether get() would draw the picture at that size now, from its own texture or the
    // nearest size made (a picture that cannot be loaded counts as drawable); what it finds
    // counts as drawn in `frame` (a fading screen's picture keeps what it is made from).
    bool drawable(const engine::Picture& picture, float pixelWidth, float pixelHeight, std::uint64_t frame,
                  const Part& shown = {});
    // Asks the worker for the picture at that size (once), behind what is asked already (the
    // new screen's own come first), not kept for the screen: a picture a fading screen draws.
    void askFor(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown = {});
    // Counts the picture's texture at that size as drawn in `frame` (kept in a layer).
    void touch(const engine::Picture& picture, float pixelWidth, float pixelHeight, std::uint64_t frame,
               const Part& shown = {});
    // Pictures asked for and not yet made.
    std::size_t waiting() const { return requested_.size(); }
    // Raster writes wait while this is false (a save waits for the disk).
    void allowCacheWrites(bool allowed);
    std::uintmax_t cacheBytesOnDisk() const;

    static constexpr int kMaxEdge = 4096;
    static constexpr int kNewTexturesPerFrame = 4;
    // Sizes of one picture kept beside those drawn in the current frame: a picture that a
    // tween scales passes through many sizes, and each would otherwise stay for a while.
    static constexpr int kSpareSizesPerPicture = 1;

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
        std::uint64_t screen = 0;  // prepared for this screen
    };
    // The shown part in ten-thousandths, and whether the SVG is made in that part and shape.
    using Shape = std::array<int, 5>;
    static constexpr Shape kOwnShape{0, 0, 10000, 10000, 0};
    using Key = std::tuple<std::string, int, int, Shape>;  // file, width, height, shape

    // The key of the picture drawn at that pixel size: its own shape kept (covering it, then
    // cut or stretched when drawn), or for an SVG the part shown at the drawn shape.
    Key keyFor(const engine::Picture& picture, float pixelWidth, float pixelHeight, const Part& shown);
    // The SVG's bytes for the key: as read, or reshaped to its part and shape.
    std::shared_ptr<const std::string> svgFor(const engine::Picture& picture, const Key& key);
    // Asks the worker for it, once; false when it is not a picture the worker makes.
    // `forScreen`: kept while the current screen lasts.
    bool request(const engine::Picture& picture, const Key& key, bool forScreen);
    const std::string* svgBytes(const engine::Picture& picture);
    Texture toTexture(SDL_Surface* surface, const std::string& name, bool isOpaque);

    Texture make(const engine::Picture& picture, const Key& key);
    SDL_Surface* source(const engine::Picture& picture);
    SDL_Surface* rasterise(const engine::Picture& picture, const Key& key);
    // The entry of the file in that shape nearest to the width.
    Entry* nearest(const std::string& file, const Shape& shape, int width);
    void dropSpareSizes(const std::string& file, std::uint64_t frame);

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::map<Key, Entry> entries_;
    std::map<std::string, SDL_Surface*> sources_;  // PNGs as read, to resample from
    std::map<std::string, std::shared_ptr<const std::string>> svgs_;  // SVG files as read
    std::map<std::string, bool> reshapable_;  // whether an SVG's box can be read, by file
    std::optional<RasterCache> rasters_;
    std::filesystem::path rasterFolder_;
    std::unique_ptr<PictureWorker> worker_;  // when making is deferred
    std::map<Key, std::uint64_t> requested_;  // asked of the worker, for that screen
    std::map<std::string, std::string> names_;  // picture names by file, for the log
    std::uint64_t screen_ = 1;
    std::map<std::string, bool> failed_;           // files that could not be loaded, logged once
    std::uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

}  // namespace sdl
