#include "levels/LevelButtonLook.h"

#include <charconv>
#include <string>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "state/CategoryLevels.h"

namespace {
constexpr float kCurrentScale = 1.08f;  // the level to play next stands out a little
}  // namespace

void LevelButtonLook::start() {
    engine::GameObject& button = gameObject();
    if (button.childCount() < 2) return;
    // The button is named by its level once made; the template itself shows nothing special.
    const std::string& name = button.name();
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc{} || end != name.data() + name.size()) return;
    const int unlocked = state::CategoryLevels::of(world()).unlockedLevel;
    engine::GameObject& number = button.child(0);
    engine::GameObject& lock = button.child(1);
    auto* label = number.getComponent<engine::TextLabel>();
    // The tick is drawn on completed levels only.
    for (std::size_t k = 0; k < button.childCount(); ++k)
        if (button.child(k).name() == "Tick") button.child(k).setActive(n < unlocked);
    if (n < unlocked) {
        if (auto* image = button.getComponent<engine::Image>(); image != nullptr && done) image->picture = done;
        if (label != nullptr) label->color = doneNumber;
        // In the corner where a locked level has its padlock, clear of a two-digit number.
    } else if (n > unlocked) {
        if (auto* veil = lock.getComponent<engine::Image>(); veil != nullptr && locked) veil->picture = locked;
        if (label != nullptr) label->color = lockedNumber;
    } else if (n == unlocked) {
        if (auto* image = button.getComponent<engine::Image>(); image != nullptr && current) image->picture = current;
        if (label != nullptr) label->color = currentNumber;
        // Larger at rest, so that a press springs back to this size, not the design's.
        if (auto* press = button.getComponent<engine::Button>()) press->setRestingLook(kCurrentScale, 1);
        world().tweens().lookScale(object(), kCurrentScale, 0.35f).from(0.8f).setEase(engine::Ease::OutBack);
    }
}
