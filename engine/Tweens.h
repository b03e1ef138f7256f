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
    enum class Kind { Move, MoveX, Scale, RotateAdd };

    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // Rounds moved positions to whole units, as the tween library's snapping flag does.
    Tween& setSnapping(bool on) {
        snapping_ = on;
        return *this;
    }
    Tween& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    ObjectRef target() const { return target_; }
    bool finished() const { return finished_; }

private:
    friend class Tweens;
    Kind kind_ = Kind::Move;
    ObjectRef target_;
    float duration_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool snapping_ = false;
    bool begun_ = false;
    bool finished_ = false;
    Vec3 from_{}, to_{};   // positions (Move, MoveX) or scales in x, y (Scale)
    float fromAngle_ = 0;  // RotateAdd
    float byAngle_ = 0;
    std::function<void()> onComplete_;
};

// Runs tweens in step 5 of the frame. Start values are taken when a tween is created; a tween
// whose target is destroyed is dropped without completing.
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

    void step(float dt);
    void dropDead();
    std::size_t running() const { return tweens_.size(); }

private:
    Tween& add(Tween::Kind kind, ObjectRef target, float duration);
    void apply(Tween& t, float progress);

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
