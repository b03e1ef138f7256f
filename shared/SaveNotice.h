#pragma once
#include "engine/ui/DrawList.h"

namespace engine {
class Camera;
}
namespace platform {
class Store;
}

// The notice that progress is not being kept: a small strip at the top of every screen,
// drawn over it and taking no touch, while a failed save's changes wait or the store cannot
// be written at all. It goes once a save succeeds.
class SaveNotice {
public:
    static constexpr const char* kText = "Progress can't be saved right now";
    static constexpr const char* kObjectName = "SaveNotice";

    static bool shows(const platform::Store& store);
    // Adds the strip to a frame's draw list when it shows; the camera maps the design's
    // pixels to the world.
    static void appendTo(engine::DrawList& list, const engine::Camera& camera, const platform::Store& store);
};
