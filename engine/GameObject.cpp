/*
 * Implements the object hierarchy and the transforms derived from it. Parents and children are
 * held as ids and looked up through the World, so a failed lookup is treated as having no parent
 * or skipped in most walks. World position, rotation and scale are recomputed up the parent chain
 * on each call, while the effective active flag is cached and pushed down the subtree when a flag
 * or parent changes.
 */
#include "engine/GameObject.h"

#include <stdexcept>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

// The cached flags are refreshed before the World is told, so whatever reacts to the change reads
// the new state. The World is told even when an inactive parent leaves the effective flag as it
// was.
void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    refreshActiveInHierarchy();
    world_->activeChanged(*this);
}

void GameObject::refreshActiveInHierarchy() {
    const GameObject* p = world_->tryGet(parent_);
    const bool now = active_ && (p == nullptr || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = now;
    for (ObjectId c : children_)
        if (GameObject* child = world_->tryGet(c)) child->refreshActiveInHierarchy();
}

void GameObject::setParent(ObjectRef parent, bool worldPositionStays) {
    // World values must be read before detaching, because they are derived through the old parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    // This check runs before anything is modified, so a refused parent leaves the hierarchy as it
    // was.
    if (parent) {
        // Refuse cycles: the new parent may not sit below this object.
        for (GameObject* p = &parent.get("new parent"); p != nullptr; p = world_->tryGet(p->parent_))
            if (p == this) throw std::invalid_argument("cannot parent " + name_ + " below itself");
    }
    world_->detach(*this);
    if (parent) {
        GameObject& p = parent.get();
        parent_ = p.id();
        p.children_.push_back(id_);
    } else {
        world_->roots_.push_back(id_);
    }
    refreshActiveInHierarchy();
    // Local values are solved against the new parent, so it must already be attached. World
    // rotation 90 under a parent at 30 becomes local 60; world scale 2 under parent scale 4
    // becomes 0.5. A parent scale of 0 cannot be divided out, so the world scale is stored
    // unchanged.
    if (worldPositionStays) {
        setPosition(worldPos);
        const GameObject* p = world_->tryGet(parent_);
        localRotation_ = worldRot - (p ? p->rotation() : 0.0f);
        const Vec2 ps = p ? p->lossyScale() : Vec2{1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child " + std::to_string(index) + " of " + name_ + " (it has " +
                                std::to_string(children_.size()) + ")");
    return world_->get(children_[index], "child of " + name_);
}

std::size_t GameObject::siblingIndex() const {
    const auto& siblings = hasParent() ? world_->get(parent_).children_ : world_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == id_) return i;
    return 0;
}

// Each child is tested before its own subtree, and the first match wins. An inactive child hides
// everything below it, even objects whose own flag is on.
GameObject* GameObject::findChild(std::string_view name) const {
    for (ObjectId c : children_) {
        GameObject* o = world_->tryGet(c);
        if (o == nullptr || !o->active_) continue;
        if (o->name_ == name) return o;
        if (GameObject* hit = o->findChild(name)) return hit;
    }
    return nullptr;
}

// Scale comes first, then rotation, then translation; z is only shifted. Unrotated at (100, 50)
// with scale 2, local (10, 0) maps to (120, 50).
Vec3 GameObject::localToWorld(Vec3 local) const {
    const Vec2 s = lossyScale();
    const Vec2 r = rotateDegrees({local.x * s.x, local.y * s.y}, rotation());
    const Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z};
}

// Undoes localToWorld in reverse order. An axis with zero scale has no inverse and yields 0.
Vec3 GameObject::worldToLocal(Vec3 world) const {
    const Vec3 p = position();
    const Vec2 r = rotateDegrees({world.x - p.x, world.y - p.y}, -rotation());
    const Vec2 s = lossyScale();
    return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, world.z - p.z};
}

Vec3 GameObject::position() const {
    const GameObject* p = world_->tryGet(parent_);
    return p ? p->localToWorld(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 world) {
    const GameObject* p = world_->tryGet(parent_);
    localPosition_ = p ? p->worldToLocal(world) : world;
}

float GameObject::rotation() const {
    const GameObject* p = world_->tryGet(parent_);
    return localRotation_ + (p ? p->rotation() : 0.0f);
}

// Scales multiply per axis without regard to rotation, so a turned child still takes its parent's
// x scale on its own x axis.
Vec2 GameObject::lossyScale() const {
    const GameObject* p = world_->tryGet(parent_);
    if (p == nullptr) return localScale_;
    const Vec2 ps = p->lossyScale();
    return {localScale_.x * ps.x, localScale_.y * ps.y};
}

}  // namespace engine
