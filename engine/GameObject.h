#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

// How an object and its subtree are drawn on top of their transform: opacity, brightness
// (1 as designed, less darker), a scale about the object's position, a shift in its
// parent's units, and whether it stays upright. Drawing only: hit tests, areas and the transform never see it, so motion
// made with it cannot move what input or the game's rules read.
struct Look {
    float alpha = 1;
    float shade = 1;
    float scale = 1;
    Vec2 offset{};
    bool upright = false;  // drawn unturned, however its parents turn
    float fill = -1;       // 0..1: the object's images drawn filled this far instead of their own
    friend bool operator==(const Look&, const Look&) = default;
};

// A screen object: name, tag, active flag, place in the hierarchy, transform and components.
// Owned by its World; everything else refers to it through an ObjectRef.
class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    ObjectRef ref() const { return {world_, id_}; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and setParent: every frame asks it of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // A change tells the object's own components (onActiveChanged).
    void setActive(bool active);

    // Hierarchy. Children keep the order in which they were attached.
    ObjectRef parent() const { return {world_, parent_}; }
    bool hasParent() const { return !parent_.isNull(); }
    // Re-parents; a null ref makes this a root. With worldPositionStays the world position,
    // rotation and scale are kept, else the local ones.
    void setParent(ObjectRef parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range naming this object when the index is out of range.
    GameObject& child(std::size_t index) const;
    const std::vector<ObjectId>& childIds() const { return children_; }
    // Index among its parent's children (or among the roots).
    std::size_t siblingIndex() const;
    // Depth-first search of the subtree below this object, active objects only.
    GameObject* findChild(std::string_view name) const;

    // Transform: local values relative to the parent; world values derived through the parents.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    Vec2 lossyScale() const;
    // Maps a point of this object's local space to world space and back.
    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    // Rectangle size in local units (design pixels under a canvas), centred on the position.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    const Look& look() const { return look_; }
    void setLook(const Look& look) { look_ = look; }

    // Components, in the order they were added.
    const std::vector<ComponentId>& componentIds() const { return components_; }
    template <class T>
    T* getComponent() const;
    // The component the object must carry; MissingObject naming `what` and the object if not.
    template <class T>
    T& requireComponent(std::string_view what) const;
    template <class T>
    T& addComponent();

    // Objects kept across screen loads (with their subtree).
    bool keptAcrossLoads() const { return keep_; }
    void keepAcrossLoads() { keep_ = true; }

    // True once destroy() was asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

private:
    friend class World;

    // Sets activeInHierarchy_ from the parent's and this object's flag, down the subtree.
    void refreshActiveInHierarchy();

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool keep_ = false;
    bool destroying_ = false;
    ObjectId parent_{};
    std::vector<ObjectId> children_;
    std::vector<ComponentId> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    Vec2 size_{100, 100};
    Look look_{};
};

}  // namespace engine
