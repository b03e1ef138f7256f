#include "tests/support/LetterSwipe.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "play/script.h"

namespace testing_support {

std::optional<std::vector<engine::ObjectRef>> tilesSpelling(
    const std::vector<engine::ObjectRef>& wheel, const std::string& word) {
    std::vector<engine::ObjectRef> path;
    std::vector<bool> taken(wheel.size(), false);
    for (const char ch : word) {
        std::size_t i = 0;
        for (; i < wheel.size(); ++i) {
            if (taken[i]) continue;
            const engine::GameObject* tile = wheel[i].tryGet();
            const script* letters = tile != nullptr ? tile->getComponent<script>() : nullptr;
            if (letters != nullptr && letters->letter() == std::string(1, ch)) break;
        }
        if (i == wheel.size()) return std::nullopt;
        taken[i] = true;
        path.push_back(wheel[i]);
    }
    return path;
}

void swipeThrough(engine::Input& input, const std::vector<engine::Vec2>& points,
                  const std::function<void()>& frame, int steps) {
    if (points.empty()) return;
    engine::Vec2 finger = points.front();
    input.pointerDown(0, finger);
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = finger;
        for (int s = 1; s <= steps; ++s) {
            finger = from + (points[i] - from) * (static_cast<float>(s) / static_cast<float>(steps));
            input.pointerMove(0, finger);
            frame();
        }
    }
    input.pointerUp(0);
    frame();
}

}  // namespace testing_support
