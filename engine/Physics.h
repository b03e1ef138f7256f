#pragma once
#include <set>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

// A circular trigger area on an object. Radius and offset are in the object's local units
// (scaled by its world scale, largest axis, for the radius).
class CircleArea : public Component {
public:
    float radius = 50;
    float offsetX = 0;
    float offsetY = 0;
    bool enabled = true;

    Vec2 worldCenter() const;
    float worldRadius() const;
    // True when enabled and on an active, living object.
    bool participating() const;
};

// Circle triggers: contact events when two areas begin to overlap (step 6 of the frame),
// and the point query that stands in for a zero-length ray cast.
class Physics {
public:
    explicit Physics(World& world) : world_(world) {}

    void step();
    // The object of the first participating area (topmost in draw order) that holds the
    // world point; null when none.
    ObjectRef overlapPoint(Vec2 worldPoint) const;

private:
    World& world_;
    std::set<std::pair<ComponentId, ComponentId>> touching_;
};

}  // namespace engine
