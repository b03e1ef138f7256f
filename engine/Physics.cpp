/*
 * Tracks circle areas, reports pairs that begin to overlap and finds the topmost object at a
 * point. An area registers itself on creation; a step takes a snapshot of the participating ones,
 * compares them pairwise and keeps the sorted pairs for the next step. Handlers run only after
 * that, so nothing they change affects the check. The point query reads the areas directly and so
 * sees them as they stand at the call.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/DrawList.h"

namespace engine {

namespace {

// Sibling indices from the root down: comparing two paths gives depth-first order.
std::vector<std::size_t> hierarchyPath(const GameObject& object) {
    // A child's path extends its parent's, so a parent sorts before its children and they before
    // its next sibling: {0, 2} < {0, 2, 1} < {0, 3}.
    std::vector<std::size_t> path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent().tryGet())
        path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

float squared(Vec2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

// ---------------------------------------------------------------- CircleArea

void CircleArea::onCreated() { world().physics().add(ref()); }

Vec2 CircleArea::worldCenter() const { return gameObject().localToWorld({offsetX, offsetY, 0}).xy(); }

float CircleArea::worldRadius() const {
    const Vec2 s = gameObject().lossyScale();
    // The absolute value keeps a mirrored object from turning the radius negative: radius 50 at
    // scale (-2, 1) gives 100.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleArea::participating() const {
    if (!enabled) return false;
    const GameObject* o = object().tryGet();
    return o != nullptr && !o->destroying() && o->activeInHierarchy();
}

bool CircleArea::containsPoint(Vec2 worldPoint) const {
    const float r = worldRadius();
    return squared(worldPoint - worldCenter()) <= r * r;
}

// ---------------------------------------------------------------- Physics

void Physics::add(ComponentRef area) {
    // A second entry for an area would report each of its new overlaps twice.
    if (std::find(areas_.begin(), areas_.end(), area) == areas_.end()) areas_.push_back(area);
}

void Physics::collectParticipating() {
    // Forget areas whose component is gone; keep creation order for the rest.
    std::erase_if(areas_, [](const ComponentRef& r) { return !r.alive(); });
    live_.clear();
    for (const ComponentRef& r : areas_) {
        const auto* area = dynamic_cast<const CircleArea*>(r.tryGet());
        if (area != nullptr && area->participating())
            live_.push_back({r.id(), area->object().id(), area->worldCenter(), area->worldRadius()});
    }
}

void Physics::step() {
    // Check first, with no handler running, then hand out the buffered contacts.
    collectParticipating();
    current_.clear();
    begun_.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        const Placed& a = live_[i];
        for (std::size_t j = i + 1; j < live_.size(); ++j) {
            const Placed& b = live_[j];
            // Touching counts: radii 30 and 20 reach 50, so centres 50 apart overlap (2500 > 2500
            // is false). Squares spare the root.
            const float reach = a.radius + b.radius;
            if (a.object == b.object || squared(b.center - a.center) > reach * reach) continue;
            const Pair pair = a.area < b.area ? Pair{a.area, b.area} : Pair{b.area, a.area};
            current_.push_back(pair);
            // The search relies on overlapping_ being sorted. A pair that parts, or has one side
            // disabled for a step, counts as new when it overlaps again.
            if (!std::binary_search(overlapping_.begin(), overlapping_.end(), pair))
                begun_.push_back({a.object, b.object});
        }
    }
    live_.clear();
    // The record for the next step is complete before any handler runs. Swapping keeps the memory
    // of both buffers.
    std::sort(current_.begin(), current_.end());
    overlapping_.swap(current_);

    for (std::size_t i = 0; i < begun_.size(); ++i) {
        const Contact c = begun_[i];
        deliver(c.a, c.b);
        deliver(c.b, c.a);
    }
    begun_.clear();
}

bool Physics::bothLive(const Contact& c) const {
    const GameObject* a = world_.tryGet(c.a);
    const GameObject* b = world_.tryGet(c.b);
    return a != nullptr && b != nullptr && !a->destroying() && !b->destroying();
}

void Physics::deliver(ObjectId to, ObjectId other) {
    const GameObject* target = world_.tryGet(to);
    if (target == nullptr) return;
    // Works on a copy of the ids, since a handler may change the target's components; one added
    // meanwhile is not called for this contact.
    hooks_.assign(target->componentIds().begin(), target->componentIds().end());
    for (ComponentId id : hooks_) {
        // A handler may have destroyed either side: look both up again before every call.
        if (!bothLive({to, other})) return;
        Component* c = world_.tryGet(id);
        if (c == nullptr) continue;
        GameObject& otherObject = world_.get(other);
        world_.guard(c->typeName() + ".onTriggerEnter", [&] { c->onTriggerEnter(otherObject); });
    }
}

ObjectRef Physics::overlapPoint(Vec2 worldPoint, bool pointerOnly) const {
    const GameObject* best = nullptr;
    for (const ComponentRef& r : areas_) {
        // Areas that died since the last step may still be listed; their handle gives null and
        // they are passed over.
        const auto* area = dynamic_cast<const CircleArea*>(r.tryGet());
        if (area == nullptr || !area->participating() || !area->containsPoint(worldPoint)) continue;
        if (pointerOnly && !area->pointer) continue;
        const GameObject& o = area->gameObject();
        if (best == nullptr || drawnAbove(o, *best)) best = &o;
    }
    return best ? best->ref() : ObjectRef{};
}

bool Physics::drawnAbove(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    const SortKey ka = sortKeyOf(a);
    const SortKey kb = sortKeyOf(b);
    // The paths are built only when the keys are equal.
    if (ka != kb) return ka > kb;
    return hierarchyPath(a) > hierarchyPath(b);
}

}  // namespace engine
