#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

// The message is made only when the object is gone: this runs many times a frame.
GameObject& Component::gameObject() const {
    if (GameObject* o = world_->tryGet(object_)) return *o;
    return world_->get(object_, typeName_ + "'s object");
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    world_->invoke(*this, operation, delaySeconds);
}

void Component::callAfter(float delaySeconds, std::string_view label, std::function<void()> call) {
    world_->callAfter(*this, delaySeconds, label, std::move(call));
}

void Component::startRoutine(Routine routine) { world_->startRoutine(*this, std::move(routine)); }

}  // namespace engine
