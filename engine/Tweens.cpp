#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {

Tween& Tweens::add(Tween::Kind kind, ObjectRef target, float duration) {
    GameObject& o = target.get("tween target");
    auto t = std::make_unique<Tween>();
    t->kind_ = kind;
    t->target_ = target;
    t->duration_ = std::max(0.0f, duration);
    t->from_ = kind == Tween::Kind::Scale ? Vec3{o.localScale().x, o.localScale().y, 0} : o.position();
    t->fromAngle_ = o.localRotation();
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::move(ObjectRef target, Vec3 to, float duration) {
    Tween& t = add(Tween::Kind::Move, target, duration);
    t.to_ = to;
    return t;
}

Tween& Tweens::moveX(ObjectRef target, float x, float duration) {
    Tween& t = add(Tween::Kind::MoveX, target, duration);
    t.to_ = t.from_;
    t.to_.x = x;
    return t;
}

Tween& Tweens::scale(ObjectRef target, Vec2 to, float duration) {
    Tween& t = add(Tween::Kind::Scale, target, duration);
    t.to_ = {to.x, to.y, 0};
    return t;
}

Tween& Tweens::rotateAdd(ObjectRef target, float degrees, float duration) {
    Tween& t = add(Tween::Kind::RotateAdd, target, duration);
    t.byAngle_ = degrees;
    return t;
}

void Tweens::apply(Tween& t, float progress) {
    GameObject& o = t.target_.get("tween target");
    const float k = applyEase(t.ease_, progress);
    const auto lerp = [k](float a, float b) { return a + (b - a) * k; };
    switch (t.kind_) {
        case Tween::Kind::Move:
        case Tween::Kind::MoveX: {
            Vec3 p{lerp(t.from_.x, t.to_.x), lerp(t.from_.y, t.to_.y), lerp(t.from_.z, t.to_.z)};
            if (t.kind_ == Tween::Kind::MoveX) {
                // Only x moves; y and z follow whatever else sets them.
                const Vec3 now = o.position();
                p.y = now.y;
                p.z = now.z;
            }
            if (t.snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            o.setPosition(p);
            break;
        }
        case Tween::Kind::Scale:
            o.setLocalScale({lerp(t.from_.x, t.to_.x), lerp(t.from_.y, t.to_.y)});
            break;
        case Tween::Kind::RotateAdd:
            o.setLocalRotation(t.fromAngle_ + t.byAngle_ * k);
            break;
    }
}

void Tweens::step(float dt) {
    // Completions may start new tweens: those begin next frame.
    std::vector<std::unique_ptr<Tween>> current;
    current.swap(tweens_);
    for (auto& t : current) {
        if (!t->target_.alive() || t->target_->destroying()) {
            t.reset();  // dropped without completing
            continue;
        }
        t->elapsed_ += dt;
        const float progress = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
        world_.guard("tween", [&] { apply(*t, progress); });
        if (progress >= 1.0f) {
            t->finished_ = true;
            if (t->onComplete_) world_.guard("tween completion", t->onComplete_);
        } else {
            tweens_.push_back(std::move(t));
        }
    }
    std::move(tweens_.begin(), tweens_.end(), std::back_inserter(current));
    current.erase(std::remove_if(current.begin(), current.end(),
                                 [](const auto& t) { return !t || t->finished_; }),
                  current.end());
    tweens_.swap(current);
}

void Tweens::dropDead() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const auto& t) { return !t->target_.alive(); }),
                  tweens_.end());
}

}  // namespace engine
