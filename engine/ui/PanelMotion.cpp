/*
 * Turns a flip of the active flag into fade and look-scale tweens on showing, or an afterimage on
 * hiding, unless the frame number stored at creation still holds motion back.
 */
#include "engine/ui/PanelMotion.h"


#include "engine/Tweens.h"
#include "engine/World.h"

namespace engine {

// Made in frame 10, this stores 11, so frame 12 is the first whose changes move.
void PanelMotion::onCreated() { quietUntilFrame_ = world().frameCount() + 1; }

void PanelMotion::onActiveChanged(bool active) {
    World& w = world();
    if (w.frameCount() <= quietUntilFrame_) return;
    Tweens& tweens = w.tweens();
    GameObject& panel = gameObject();
    GameObject* grows = card.empty() ? &panel : panel.findChild(card);
    if (grows == nullptr) grows = &panel;
    if (active) {
        tweens.fade(object(), 1, seconds * 0.75f).from(0).setEase(Ease::OutQuad);
        tweens.lookScale(grows->ref(), 1, seconds).from(fromScale).setEase(Ease::OutBack);
        // Start values are set here too, so a draw before the tweens first step does not show the
        // panel at full strength.
        Look look = panel.look();
        look.alpha = 0;
        panel.setLook(look);
        // Read again after the write above: when the panel itself grows, its alpha of 0 must
        // survive.
        look = grows->look();
        look.scale = fromScale;
        grows->setLook(look);
        return;
    }
    // Hidden now: what it showed goes on as a picture, and the looks are reset for next time.
    tweens.stop(object(), Tween::Kind::Fade);
    tweens.stop(grows->ref(), Tween::Kind::LookScale);
    // Reset only once both tweens are stopped, as one still running could overwrite these values.
    Look look = panel.look();
    look.alpha = 1;
    panel.setLook(look);
    look = grows->look();
    look.scale = 1;
    grows->setLook(look);
    // With a separate card the whole picture keeps scale 1, so a dim behind the card does not
    // shrink.
    w.afterimage(object(), seconds * 0.8f, grows == &panel ? fromScale : 1.0f);
}

}  // namespace engine
