#include "engine/ui/PanelMotion.h"

#include "engine/Tweens.h"
#include "engine/World.h"

namespace engine {

void PanelMotion::onCreated() { quietUntilFrame_ = world().frameCount() + 1; }

void PanelMotion::onActiveChanged(bool active) {
    World& w = world();
    if (w.frameCount() <= quietUntilFrame_) return;
    Tweens& tweens = w.tweens();
    if (active) {
        tweens.lookScale(object(), 1, seconds).from(fromScale).setEase(Ease::OutBack);
        tweens.fade(object(), 1, seconds * 0.75f).from(0).setEase(Ease::OutQuad);
        Look look = gameObject().look();
        look.scale = fromScale;
        look.alpha = 0;
        gameObject().setLook(look);
        return;
    }
    // Hidden now: what it showed goes on as a picture, and the look is reset for next time.
    tweens.stop(object(), Tween::Kind::LookScale);
    tweens.stop(object(), Tween::Kind::Fade);
    Look look = gameObject().look();
    look.scale = 1;
    look.alpha = 1;
    gameObject().setLook(look);
    w.afterimage(object(), seconds * 0.8f, fromScale);
}

}  // namespace engine
