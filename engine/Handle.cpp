/*
 * Resolves object and component handles by asking the world for the id anew on each call, so no
 * pointer is kept between uses; a handle without a world answers null or throws before any lookup.
 */
#include "engine/Handle.h"

#include "engine/World.h"

namespace engine {

bool ObjectRef::alive() const { return world_ != nullptr && world_->tryGet(id_) != nullptr; }

GameObject* ObjectRef::tryGet() const { return world_ ? world_->tryGet(id_) : nullptr; }

GameObject& ObjectRef::get(std::string_view what) const {
    // With no world there is nothing to look the id up in, so the error itself adds "(never set)".
    if (world_ == nullptr)
        throw MissingObject(what.empty() ? std::string("object (never set)")
                                         : std::string(what) + " (never set)");
    return world_->get(id_, what);
}

bool ComponentRef::alive() const { return world_ != nullptr && world_->tryGet(id_) != nullptr; }

Component* ComponentRef::tryGet() const { return world_ ? world_->tryGet(id_) : nullptr; }

Component& ComponentRef::get(std::string_view what) const {
    if (world_ == nullptr)
        throw MissingObject(what.empty() ? std::string("component (never set)")
                                         : std::string(what) + " (never set)");
    return world_->get(id_, what);
}

}  // namespace engine
