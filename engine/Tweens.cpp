/*
 * Animates objects over time by writing positions, scales, angles, looks, colours or plain numbers
 * once a frame. The creating methods go through add(), which records the start values and queues
 * the tween in tweens_; the caller then configures it through the returned reference. step() swaps
 * the queue into stepping_, advances each tween, lets apply() write the value and puts the
 * unfinished ones back. Because callbacks run inside step(), they may create, stop or shift
 * tweens, so stop() and shiftMoves() go through both lists.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// The kinds that replace a running tween of the same kind and that show their start value while
// delayed. Colour belongs here although it changes a component and not the Look.
bool isLook(Tween::Kind k) {
    return k == Tween::Kind::Fade || k == Tween::Kind::Shade || k == Tween::Kind::LookScale ||
           k == Tween::Kind::Shake || k == Tween::Kind::Colour;
}

// Kinds without a single start value in the look get 0; value() and colour() set their own start
// after add().
float lookValue(const Look& look, Tween::Kind k) {
    switch (k) {
        case Tween::Kind::Fade: return look.alpha;
        case Tween::Kind::Shade: return look.shade;
        case Tween::Kind::LookScale: return look.scale;
        default: return 0;
    }
}

// The colour a colour tween changes: the first image's, else the first text's.
Color* colourOf(GameObject& o) {
    if (auto* image = o.getComponent<Image>()) return &image->color;
    if (auto* label = o.getComponent<TextLabel>()) return &label->color;
    return nullptr;
}

// k = 0 gives a and k = 1 gives b; red from 0.2 to 1.0 at k = 0.5 is 0.6. Alpha is mixed like the
// other channels.
Color mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

// The start values are read here, so later changes to the object do not alter where the tween
// begins. The tween lives on the heap, so the returned reference survives growth of the vector and
// moves between the lists, but not the tween's end.
Tween& Tweens::add(Tween::Kind kind, ObjectRef target, float duration) {
    GameObject& o = target.get("tween target");
    // Must come before the push below, or the new tween would be stopped along with the old one.
    // Other kinds are not replaced, so an owner can have several Value tweens at once.
    if (isLook(kind)) stop(target, kind);
    auto t = std::make_unique<Tween>();
    t->kind_ = kind;
    t->target_ = target;
    // A negative duration becomes 0, which step() treats as complete the first time the tween
    // runs.
    t->duration_ = std::max(0.0f, duration);
    t->from_ = kind == Tween::Kind::Scale ? Vec3{o.localScale().x, o.localScale().y, 0} : o.position();
    t->fromAngle_ = o.localRotation();
    t->fromValue_ = lookValue(o.look(), kind);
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
    // Copies y and z so that only x has a distance to cover; apply() then takes the current y and
    // z anyway.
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

Tween& Tweens::fade(ObjectRef target, float alpha, float duration) {
    Tween& t = add(Tween::Kind::Fade, target, duration);
    t.toValue_ = alpha;
    return t;
}

Tween& Tweens::shade(ObjectRef target, float shade, float duration) {
    Tween& t = add(Tween::Kind::Shade, target, duration);
    t.toValue_ = shade;
    return t;
}

// Replaces whatever the caller's vector held. An object appears at most once, since add() drops
// its earlier LookScale tween.
void Tweens::lookScaling(std::vector<ObjectId>& into) const {
    into.clear();
    for (const auto& t : tweens_)
        if (t->kind() == Tween::Kind::LookScale) into.push_back(t->target().id());
    std::sort(into.begin(), into.end());
}

Tween& Tweens::lookScale(ObjectRef target, float scale, float duration) {
    Tween& t = add(Tween::Kind::LookScale, target, duration);
    t.toValue_ = scale;
    return t;
}

Tween& Tweens::shake(ObjectRef target, float amplitude, float cycles, float duration) {
    Tween& t = add(Tween::Kind::Shake, target, duration);
    t.toValue_ = amplitude;
    t.cycles_ = cycles;
    // The shake formula in apply() uses the raw progress, so an ease set later does not change the
    // swing.
    t.ease_ = Ease::Linear;
    return t;
}

Tween& Tweens::colour(ObjectRef target, Color to, float duration) {
    GameObject& o = target.get("tween target");
    // Checked before add(), so a target with nothing to colour keeps its queue unchanged when this
    // throws.
    Color* now = colourOf(o);
    if (now == nullptr) throw MissingObject("image or text for a colour tween on '" + o.name() + "'");
    Tween& t = add(Tween::Kind::Colour, target, duration);
    t.fromColour_ = *now;
    t.toColour_ = to;
    return t;
}

Tween& Tweens::value(ObjectRef owner, float from, float to, float duration,
                     std::function<void(float)> set) {
    Tween& t = add(Tween::Kind::Value, owner, duration);
    t.fromValue_ = from;
    t.toValue_ = to;
    t.setter_ = std::move(set);
    return t;
}

void Tweens::stop(ObjectRef target, Tween::Kind kind) {
    // Slots in stepping_ are null once step() has dropped their tween or moved it back, hence the
    // test on t.
    const auto mark = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& t : list)
            if (t && t->kind_ == kind && t->target_ == target) t->stopped_ = true;
    };
    mark(tweens_);
    mark(stepping_);
    // Only tweens_ is erased from: step() may be looping over stepping_, and the tween there may
    // be the one whose callback is running. Marked ones go when step() reaches them or in its
    // final sweep.
    std::erase_if(tweens_, [](const auto& t) { return t->stopped_; });
}

void Tweens::shiftMoves(ObjectRef target, Vec3 by) {
    // A tween is in one of the two lists (step() moves those that go on back into tweens_).
    const auto shift = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& t : list)
            if (t && !t->stopped_ && !t->finished_ && t->target_ == target &&
                (t->kind_ == Tween::Kind::Move || t->kind_ == Tween::Kind::MoveX)) {
                // Shifting both ends moves each point of the path equally: 0 to 100 shifted by 20
                // is at 70 instead of 50 halfway. The object itself follows at the next apply().
                t->from_ = t->from_ + by;
                t->to_ = t->to_ + by;
            }
    };
    shift(tweens_);
    shift(stepping_);
}

// progress runs from 0 to 1 before easing. Values are computed from the stored start, not added to
// the last frame's, so rounding does not build up.
void Tweens::apply(Tween& t, float progress) {
    GameObject& o = t.target_.get("tween target");
    const float k = applyEase(t.ease_, progress);
    const auto lerp = [k](float a, float b) { return a + (b - a) * k; };
    // A copy of the whole look, so that writing it back keeps the fields other tweens set. Cases
    // that do not change the look return early; otherwise a setter's own change to it would be
    // overwritten by this older copy.
    Look look = o.look();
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
            return;
        }
        case Tween::Kind::Scale:
            o.setLocalScale({lerp(t.from_.x, t.to_.x), lerp(t.from_.y, t.to_.y)});
            return;
        case Tween::Kind::RotateAdd:
            o.setLocalRotation(t.fromAngle_ + t.byAngle_ * k);
            return;
        case Tween::Kind::Fade: look.alpha = lerp(t.fromValue_, t.toValue_); break;
        case Tween::Kind::Shade: look.shade = lerp(t.fromValue_, t.toValue_); break;
        case Tween::Kind::LookScale: look.scale = lerp(t.fromValue_, t.toValue_); break;
        case Tween::Kind::Shake:
            // A sine that dies away linearly: zero at both ends.
            look.offset.x = t.toValue_ * (1 - progress) * std::sin(2 * kPi * t.cycles_ * progress);
            break;
        case Tween::Kind::Colour:
            if (Color* c = colourOf(o)) *c = mix(t.fromColour_, t.toColour_, k);
            return;
        case Tween::Kind::Value:
            if (t.setter_) t.setter_(lerp(t.fromValue_, t.toValue_));
            return;
    }
    o.setLook(look);
}

void Tweens::step(float dt) {
    // Completions may start new tweens: those begin next frame.
    stepping_.clear();
    // tweens_ is empty from here on, so callbacks and the push_backs below add to it without
    // disturbing the loop over stepping_.
    stepping_.swap(tweens_);
    for (auto& t : stepping_) {
        if (t->stopped_ || !t->target_.alive() || t->target_->destroying()) {
            t.reset();  // dropped without completing
            continue;
        }
        float passed = dt;
        if (t->delay_ > 0) {
            t->delay_ -= passed;
            if (t->delay_ > 0) {
                // A waiting look shows its start value, so a staggered pop starts small.
                if (isLook(t->kind_)) world_.guard("tween", [&] { apply(*t, 0); });
                tweens_.push_back(std::move(t));
                continue;
            }
            // A delay of 0.1 in a frame of 0.25 leaves -0.15, so 0.15 is played now; with a
            // duration of 0.5 that is progress 0.3.
            passed = -t->delay_;  // the rest of this frame counts
            t->delay_ = 0;
        }
        t->elapsed_ += passed;
        // The test for 0 avoids a division by zero, and the cap makes the last step land on
        // progress 1 however long the frame was.
        const float progress = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
        world_.guard("tween", [&] { apply(*t, progress); });
        if (progress >= 1.0f) {
            // Set before the callback, so a shiftMoves() called from it passes this tween over.
            t->finished_ = true;
            if (t->onComplete_) world_.guard("tween completion", t->onComplete_);
        } else {
            tweens_.push_back(std::move(t));
        }
    }
    stepping_.clear();
    // Catches a tween stopped from its own setter: it was only marked in stepping_, then put back
    // above.
    std::erase_if(tweens_, [](const auto& t) { return !t || t->finished_ || t->stopped_; });
}

// Removes tweens of dead targets without running their completions.
void Tweens::dropDead() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const auto& t) { return !t->target_.alive(); }),
                  tweens_.end());
}

}  // namespace engine
