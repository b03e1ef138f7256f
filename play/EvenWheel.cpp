/*
 * Moves the wheel's slot markers to equal angles on a circle, one layout after another. The
 * level's letter count picks the layouts, so the level must be loaded before this component is
 * created. Each layout takes its radius and starting angle from its own first marker, which stays
 * where it is.
 */
#include "play/EvenWheel.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/Decimal.h"
#include "common/Split.h"
#include "engine/World.h"
#include "play/PuzzleController.h"
#include "state/LoadedLevel.h"

void EvenWheel::onCreated() {
    PuzzleController& game = controller.get("EvenWheel.controller");
    const std::size_t n = state::LoadedLevel::of(world()).wheelLetters.size();
    const std::vector<std::string>* layouts = n == 3   ? &game.wheel().layouts3
                                              : n == 4 ? &game.wheel().layouts4
                                              : n == 5 ? &game.wheel().layouts5
                                              : n == 6 ? &game.wheel().layouts6
                                                       : nullptr;
    if (layouts == nullptr) return;  // the wheel's own start reports such a level
    engine::GameObject& wheel = gameObject();
    for (const std::string& layout : *layouts) {
        const std::vector<std::string> slots = common::splitAt(layout, '_');
        std::vector<engine::GameObject*> markers;
        for (const std::string& s : slots) {
            const std::string name = "B_" + std::to_string(common::parseDecimal(s, "wheel slot number"));
            // A marker that is not found stays in the list as null, so those after it keep their
            // index and with it their angle.
            markers.push_back(wheel.findChild(name));
        }
        if (markers.empty() || markers.front() == nullptr) continue;
        // Angles clockwise from the top, as the markers are laid out.
        const engine::Vec3 first = markers.front()->localPosition();
        const float radius = std::hypot(first.x, first.y);
        // With x before y the angle runs clockwise from the top, which is why sine gives x below.
        // A first marker at (0, 100) of four starts at 0, and the second lands at (100, 0).
        const float start = std::atan2(first.x, first.y);
        const float step = 2 * engine::kPi / static_cast<float>(markers.size());
        for (std::size_t k = 1; k < markers.size(); ++k) {
            engine::GameObject* m = markers.at(k);
            if (m == nullptr) continue;  // the wheel's start reports a missing marker
            const float a = start + step * static_cast<float>(k);
            const engine::Vec3 p = m->localPosition();
            m->setLocalPosition({radius * std::sin(a), radius * std::cos(a), p.z});
        }
    }
}
