#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class World;

// One running tween. Configure it right after creation; the setters chain:
//   world.tweens().move(obj, target, 0.3f).setEase(Ease::Linear).onComplete([&] { ... });
class Tween {
public:
    enum class Kind {
        Move, MoveX, Scale, RotateAdd,
        // Drawing only (the object's look): nothing that input or the rules read moves.
        Fade, Shade, LookScale, Shake,
        Colour,  // the colour of the object's first image, else of its first text
        Value,   // a number handed to a function every frame
    };

    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // Rounds moved positions to whole units, as the tween library's snapping flag does.
    Tween& setSnapping(bool on) {
        snapping_ = on;
        return *this;
    }
    // Waits this long before it begins; its start values are still the ones it was made with.
    Tween& setDelay(float seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }
    // Look tweens only: the value to start from instead of the look's current one.
    Tween& from(float value) {
        fromValue_ = value;
        return *this;
    }
    Tween& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    ObjectRef target() const { return target_; }
    Kind kind() const { return kind_; }
    bool finished() const { return finished_; }

private:
    friend class Tweens;
    Kind kind_ = Kind::Move;
    ObjectRef target_;
    float duration_ = 0;
    float elapsed_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool snapping_ = false;
    bool finished_ = false;
    bool stopped_ = false;
    Vec3 from_{}, to_{};   // positions (Move, MoveX) or scales in x, y (Scale)
    float fromAngle_ = 0;  // RotateAdd
    float byAngle_ = 0;
    float fromValue_ = 0, toValue_ = 0;  // look values, Value; Shake: amplitude in toValue_
    float cycles_ = 0;                   // Shake
    Color fromColour_{}, toColour_{};
    std::function<void(float)> setter_;  // Value
    std::function<void()> onComplete_;
};

// Runs tweens in step 5 of the frame. Start values are taken when a tween is created; a tween
// whose target is destroyed is dropped without completing. A new look or colour tween
// replaces a running one of its kind on the same target (a press that comes back while the
// release still springs takes over from where the look is), so two never fight.
class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}

    // World position to `to`.
    Tween& move(ObjectRef target, Vec3 to, float duration);
    // World x to `x`.
    Tween& moveX(ObjectRef target, float x, float duration);
    // Local scale to `to`.
    Tween& scale(ObjectRef target, Vec2 to, float duration);
    // Adds `degrees` to the local z rotation.
    Tween& rotateAdd(ObjectRef target, float degrees, float duration);

    // The look: opacity, brightness, drawn scale.
    Tween& fade(ObjectRef target, float alpha, float duration);
    Tween& shade(ObjectRef target, float shade, float duration);
    Tween& lookScale(ObjectRef target, float scale, float duration);
    // Shakes the drawn object sideways, `amplitude` local units, dying away over `cycles`
    // swings; it ends where it began.
    Tween& shake(ObjectRef target, float amplitude, float cycles, float duration);
    // The colour of the target's first image (else its first text) to `to`.
    Tween& colour(ObjectRef target, Color to, float duration);
    // `set` gets the eased value from `from` to `to` every frame; the tween lives as long as
    // its owner object.
    Tween& value(ObjectRef owner, float from, float to, float duration, std::function<void(float)> set);

    // Drops the target's tweens of that kind without completing them.
    void stop(ObjectRef target, Tween::Kind kind);
    // Moves the path of the target's running position tweens (move, moveX) by `by`: a move
    // under way keeps its progress and ease and ends where its goal has gone (a layout
    // that changes while something slides into it).
    void shiftMoves(ObjectRef target, Vec3 by);

    void step(float dt);
    void dropDead();
    // Tweens still to finish; zero means nothing moves by a tween.
    std::size_t running() const { return tweens_.size(); }
    // The objects whose drawn scale a tween is changing (waiting out its delay or running),
    // in ascending order.
    void lookScaling(std::vector<ObjectId>& into) const;

private:
    Tween& add(Tween::Kind kind, ObjectRef target, float duration);
    void apply(Tween& t, float progress);

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> stepping_;  // the ones step() is going through
};

}  // namespace engine
