#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "sdl/Letterbox.h"
#include "sdl/LineMesh.h"
#include "sdl/PictureCache.h"
#include "sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {
class Camera;
}

namespace sdl {

// Draws the engine's draw list with SDL's renderer: world units go through the camera to
// reference pixels and through the letterbox to output pixels, over the whole output; what
// nothing covers is black.
class DrawListRenderer {
public:
    struct Fonts {
        std::string regular;
        std::string bold;
    };
    // Texts at least this large (in reference pixels) use the bold font: headings and tiles.
    static constexpr float kBoldFromReferencePixels = 64;
    // Cache entries not drawn for this many frames (half a second) are dropped, but the
    // pictures prepared for the current screen: a picture a tween passed, a panel long gone,
    // give their memory back soon.
    static constexpr std::uint64_t kEvictAfterFrames = 30;
    static constexpr std::uint64_t kEvictEveryFrames = 15;
    // Of a frame's time, at most this goes to turning made pictures into textures (one a
    // frame at least) and to laying out the texts of a screen not yet shown.
    static constexpr double kPrepareSecondsPerFrame = 0.003;

    DrawListRenderer(SDL_Renderer* renderer, platform::Log& log, Fonts fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the output and draws every item in order.
    void draw(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box);

    // Rasterised pictures are kept in this folder across runs (see RasterCache).
    void keepRastersIn(std::filesystem::path folder) { pictures_.useRasterCache(std::move(folder)); }
    // Drops every picture and text not drawn in the latest frame, as when a screen has gone.
    void dropUnused() {
        pictures_.evict(frame_, 0);
        texts_.evict(frame_, 0);
        dropStill();
    }
    // The items at the start of the list that stayed the same over the last two frames are
    // drawn once into a layer of the window's size, which later frames copy and draw the
    // rest over (pixel for pixel what drawing them all makes), and items under a whole
    // frame's picture at full strength are not drawn. On by default; off, every frame draws
    // every item (the full redraw that benchmarks compare with).
    void useStillLayers(bool on) {
        stillLayers_ = on;
        if (!on) dropStill();
    }
    // Fewest items worth a layer of their own.
    static constexpr std::size_t kLeastStillItems = 4;

    // Pictures are then never rasterised in a frame: a worker (on a thread when `threaded`)
    // makes what prepare() asks for, and a picture still missing is drawn from the nearest
    // size made, or not at all until it comes.
    void deferPictures(bool threaded) { pictures_.deferMaking(threaded); }
    // Another screen begins: the pictures prepared for the last one may go.
    void beginScreen() {
        pictures_.beginScreen();
        textsWarm_ = false;
    }
    // The pictures of these items are made soon (and kept while the screen lasts), at the
    // sizes they are drawn with this camera and letterbox.
    void prepare(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box);
    // What the screen shows and its hidden panels may show soon (these lists) keeps its
    // prepared pictures; those prepared for it that neither draws now (a level's background
    // gone, a size passed) may go as any unused picture does. Nothing new is asked for.
    void keepPreparedFor(const engine::DrawList& shown, const engine::DrawList& hidden, const engine::Camera& camera,
                         const Letterbox& box);
    // Drops the pictures the screen keeps no more (see keepPreparedFor), drawn or not: after
    // a cross-fade's picture took what they drew.
    void dropUnkeptPictures() { pictures_.dropUnkept(); }
    // Waits (up to `seconds`) until what prepare() asked for is made, and the pictures the
    // list's overlays draw (a fading screen's), and lays out the list's texts: before a first
    // frame, which has no earlier screen to cover it, and before a shot.
    void finishPreparing(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box,
                         double seconds);
    // The same in slices: makes what prepare() asked for, for up to `seconds`; true while some
    // is still to come.
    bool makeWaitingPictures(double seconds);
    // Lays out the list's texts for up to `seconds`; true while some are still to do.
    bool warmTexts(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box,
                   double seconds);
    // Pictures asked for and not yet made, or texts of a covered screen not yet laid out.
    bool preparing() const { return pictures_.waiting() > 0 || !textsWarm_; }
    // Whether the list would be drawn as it is meant to look: each picture from its own
    // texture at the size it rests at (none stands in, none is missing), its texts laid out.
    bool showsInFull(const engine::DrawList& list, const engine::Camera& camera, const Letterbox& box);
    // Raster writes wait while this is false (a save waits for the disk).
    void allowCacheWrites(bool allowed) { pictures_.allowCacheWrites(allowed); }
    std::uintmax_t cacheBytesOnDisk() const { return pictures_.cacheBytesOnDisk(); }

    std::size_t cachedPictures() const { return pictures_.size(); }
    // Items the still layer holds now (0: none).
    std::size_t stillItems() const { return still_.items; }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct Mapping;
    struct Overlay {
        SDL_Texture* texture = nullptr;
        int width = 0;  // of the output it was made for
        int height = 0;
        std::uint64_t lastUsed = 0;
        // The part of the output its items drew (all of it for a whole frame); with a
        // backdrop, the rest of the output is that one colour, as the picture holds it.
        int contentX = 0, contentY = 0, contentW = 0, contentH = 0;
        bool backdrop = false;
        std::uint8_t backdropRgba[4] = {0, 0, 0, 0};
        bool cut = false;  // the texture holds only that part, not the whole output
        // Pictures its items draw that had no texture when it was made (a screen left before
        // its pictures came): it is made again as they come.
        std::size_t missing = 0;
    };
    // Output pixels drawn, gathered while a picture is made.
    struct Bounds {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
        void add(float left, float top, float right, float bottom);
        // Everything within `radius` of a point: whatever turns about it.
        void addAround(float x, float y, float radius) { add(x - radius, y - radius, x + radius, y + radius); }
    };
    void drawItem(const engine::DrawItem& item, const Mapping& m);
    // Clears the output, or copies the still layer to it (made or grown first when the list
    // allows): the index of the first item left to draw.
    std::size_t drawStill(const engine::DrawList& list, const Mapping& m);
    void dropStill();
    // Empties the layer when one of its items draws one of these pictures.
    void forgetStillWith(const std::vector<std::string>& files);
    // The still layer's texture, handed over when it holds the first items of these (a
    // picture of the latest frame); `drawn` gets how many.
    SDL_Texture* takeStillFor(const std::vector<engine::DrawItem>& items, int w, int h, std::size_t& drawn);
    std::uint32_t outputFormat() const;
    void overlay(const engine::DrawOverlay& o, const Mapping& m);
    bool makeOverlay(const engine::DrawOverlay& o, const Mapping& m, int w, int h, Overlay& made);
    bool makeFrameOverlay(const std::vector<engine::DrawItem>& items, const Mapping& m, int w, int h, Overlay& made);
    bool makePanelOverlay(const std::vector<engine::DrawItem>& items, const Mapping& m, int w, int h, Overlay& made);
    // Where a panel's items draw, as a whole-pixel part of the output, into `made`'s content.
    void measurePanelPart(const std::vector<engine::DrawItem>& items, std::size_t first, const Mapping& m, int w,
                          int h, Overlay& made);
    bool readBackdropColour(Overlay& made);
    void drawOverlay(const engine::DrawOverlay& o, const Mapping& m, const Overlay& kept);
    // How many of the items' pictures cannot be drawn now (from their own size or the nearest
    // made); those are asked for. What can be drawn counts as drawn.
    std::size_t missingPictures(const std::vector<engine::DrawItem>& items, const Mapping& m);
    // The pixel size a quad's picture is made at, whole (x, y), and the part of it shown.
    struct RestingSize {
        float x = 0;
        float y = 0;
        PictureCache::Part shown;
    };
    static std::optional<RestingSize> restingPictureSize(const engine::DrawQuad& q, const Mapping& m);
    void quad(const engine::DrawQuad& q, const Mapping& m);
    // Under a whole frame's picture at full strength nothing shows: only the texts are laid
    // out, for `seconds` at most.
    void warmTexts(const engine::DrawList& list, const Mapping& m, double seconds);
    void text(const engine::DrawText& t, const Mapping& m);
    void line(const engine::DrawLine& l, const Mapping& m);
    void plainRect(engine::Vec2 centre, float w, float h, float fill, float rotation, engine::Color colour);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    LineMesh mesh_;
    std::vector<engine::Vec2> linePoints_;
    std::vector<SDL_Vertex> vertices_;
    std::uint64_t frame_ = 0;
    Bounds* drawn_ = nullptr;  // while a picture is made: what its items cover
    bool textsWarm_ = true;
    struct StillLayer {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::size_t items = 0;  // the list's first items, drawn in it
        std::uint64_t lastUsed = 0;
        engine::Vec2 origin{};  // where the world's origin was drawn, and at what scale
        float pixelsPerUnit = 0;
    };
    StillLayer still_;
    bool stillLayers_ = true;
    std::vector<engine::DrawItem> lastItems_;  // the latest frame's, to find what stayed
    std::size_t lastSame_ = 0;                 // items the latest frame had like the one before
    std::vector<std::string> came_;            // pictures made since the last frame
    bool layingOut_ = false;  // texts are made, not drawn
    bool measuring_ = false;  // items only add to drawn_
    std::map<std::uint64_t, Overlay> overlays_;  // overlays drawn once, by id
    std::vector<const engine::DrawOverlay*> overlayOrder_;  // this frame's, by place
};

}  // namespace sdl
