#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Routine;

// What a pointer event carries: the finger and where it is, in screen pixels and world units.
struct PointerEvent {
    int finger = 0;
    Vec2 screen{};
    Vec3 world{};
};

// Base of every behaviour attached to a screen object. The World calls the hooks, each inside
// its error boundary; a hook that throws is logged and the game goes on.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Called once the object and the rest of its screen (or template copy) are built.
    virtual void onCreated() {}
    // Called before the component's first frame, once its object is active.
    virtual void start() {}
    virtual void update() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Another object's trigger area began to overlap one on this object.
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onDestroyed() {}
    // The object's own active flag changed (not an ancestor's); for motion, not for rules.
    virtual void onActiveChanged(bool /*active*/) {}

    World& world() const { return *world_; }
    GameObject& gameObject() const;
    ObjectRef object() const { return {world_, object_}; }
    ComponentRef ref() const { return {world_, id_}; }
    template <class T>
    Ref<T> refAs() const {
        return Ref<T>(ref());
    }
    const std::string& typeName() const { return typeName_; }
    bool started() const { return started_; }

    // Calls this component's named operation (no argument) after delay seconds.
    // Never cancelled; two pending calls of one name both run; dropped with the object.
    void invoke(std::string_view operation, float delaySeconds);
    // Calls `call` after delay seconds, in due order with delayed operations and routine steps:
    // never cancelled, dropped with the object. `label` names it where a failure is logged
    // ("Type.label: ..."). The typed form of invoke, for code that holds the component.
    void callAfter(float delaySeconds, std::string_view label, std::function<void()> call);
    // Starts a routine owned by this component; it stops when the object is destroyed.
    void startRoutine(Routine routine);

private:
    friend class World;
    World* world_ = nullptr;
    ObjectId object_{};
    ComponentId id_{};
    std::string typeName_;
    bool started_ = false;
};

}  // namespace engine
