#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

GameObject& Component::gameObject() const { return world_->get(object_, typeName_ + "'s object"); }

void Component::invoke(std::string_view operation, float delaySeconds) {
    world_->invoke(*this, operation, delaySeconds);
}

void Component::startRoutine(Routine routine) { world_->startRoutine(*this, std::move(routine)); }

}  // namespace engine
