#pragma once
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
    // Takes presses. An area that only serves contacts (a tile's inner ring) sets it off.
    bool pointer = true;

    // Makes the area known to the world's physics; a subclass that overrides it calls it.
    void onCreated() override;

    Vec2 worldCenter() const;
    float worldRadius() const;
    // True when enabled and on an active, living object that is not being destroyed.
    bool participating() const;
    bool containsPoint(Vec2 worldPoint) const;
};

// Circle triggers: contact events when two areas begin to overlap (step 6 of the frame),
// and the point query that stands in for a zero-length ray cast.
class Physics {
public:
    explicit Physics(World& world) : world_(world) {}

    // Called by CircleArea when it is created; areas that die drop out on the next step.
    void add(ComponentRef area);

    // Finds pairs of participating areas on different objects that overlap now and did not
    // at the previous step, then tells both sides (onTriggerEnter with the other object).
    void step();
    // The object of the topmost participating area that holds the world point; null when none.
    // pointerOnly skips areas that take no presses (for routing a press).
    ObjectRef overlapPoint(Vec2 worldPoint, bool pointerOnly = false) const;

    // True when a is drawn above b: greater draw-order key, then later in hierarchy order.
    static bool drawnAbove(const GameObject& a, const GameObject& b);

private:
    struct Pair {
        ComponentId first;   // the smaller id, so a pair has one spelling
        ComponentId second;
        friend auto operator<=>(const Pair&, const Pair&) = default;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct Contact {
        ObjectId a;
        ObjectId b;
    };
    // A participating area as it stands at this step's check.
    struct Placed {
        ComponentId area;
        ObjectId object;
        Vec2 center;
        float radius;
    };
    void collectParticipating();
    void deliver(ObjectId to, ObjectId other);
    bool bothLive(const Contact& c) const;

    World& world_;
    std::vector<ComponentRef> areas_;      // every area created, in creation order
    // Buffers kept between steps so that a frame allocates nothing once they have grown.
    std::vector<Placed> live_;             // participating at this step's check
    std::vector<Pair> overlapping_;        // sorted: pairs overlapping at the last step
    std::vector<Pair> current_;
    std::vector<Contact> begun_;
    std::vector<ComponentId> hooks_;
};

}  // namespace engine
