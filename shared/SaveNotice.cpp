#include "shared/SaveNotice.h"

#include <utility>

#include "engine/Camera.h"
#include "platform/Store.h"

namespace {

// Design pixels (1080 x 1920, origin top left): a strip on the top edge, above the screens'
// titles, narrow enough to leave the corners' buttons free.
constexpr engine::Vec2 kCentre{540, 22};
constexpr engine::Vec2 kSize{560, 44};
constexpr float kFontPixels = 28;

}  // namespace

bool SaveNotice::shows(const platform::Store& store) {
    return store.saveStatus() != platform::SaveStatus::Saving;
}

void SaveNotice::appendTo(engine::DrawList& list, const engine::Camera& camera, const platform::Store& store) {
    if (!shows(store)) return;
    const engine::Vec2 centre = camera.screenToWorld(kCentre).xy();
    const engine::Vec2 size{kSize.x / camera.pixelsPerUnit(), kSize.y / camera.pixelsPerUnit()};
    auto push = [&](auto shape) {
        engine::DrawItem item;
        item.layer = 1 << 20;  // above every sorting layer of the game
        item.object = kObjectName;
        item.shape = std::move(shape);
        list.items.push_back(std::move(item));
    };
    engine::DrawQuad strip;
    strip.color = {0.55f, 0.12f, 0.1f, 0.92f};
    strip.center = centre;
    strip.size = size;
    push(strip);
    engine::DrawText text;
    text.text = kText;
    text.color = {1, 1, 1, 1};
    text.center = centre;
    text.size = size;
    text.fontSize = kFontPixels / camera.pixelsPerUnit();
    text.wrap = false;
    push(text);
}
