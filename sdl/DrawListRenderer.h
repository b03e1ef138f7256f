#pragma once
#include <cstdint>
#include <map>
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
    // Cache entries not drawn for this many frames (two seconds) are dropped: a panel that
    // closes and opens again soon keeps its textures, one long gone gives its memory back.
    static constexpr std::uint64_t kEvictAfterFrames = 120;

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
    }

    std::size_t cachedPictures() const { return pictures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct Mapping;
    struct Overlay {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    void drawItem(const engine::DrawItem& item, const Mapping& m);
    void overlay(const engine::DrawOverlay& o, const Mapping& m);
    void quad(const engine::DrawQuad& q, const Mapping& m);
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
    std::map<std::uint64_t, Overlay> overlays_;  // overlays drawn once, by id
    std::vector<const engine::DrawOverlay*> overlayOrder_;  // this frame's, by place
};

}  // namespace sdl
