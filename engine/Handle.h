#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class World;
class GameObject;
class Component;

// Index into the world's slots plus the slot's generation when the id was made.
// Generation 0 is never used, so a default id is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) = default;
};

struct ComponentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    friend bool operator==(ComponentId, ComponentId) = default;
    friend auto operator<=>(ComponentId, ComponentId) = default;
};

// A handle to a screen object. Turns null when the object is destroyed; using a null
// handle throws MissingObject naming what was used.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}

    bool alive() const;
    explicit operator bool() const { return alive(); }
    GameObject& get(std::string_view what = {}) const;
    GameObject* tryGet() const;
    GameObject* operator->() const { return &get(); }
    GameObject& operator*() const { return get(); }

    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    World* world_ = nullptr;
    ObjectId id_{};
};

// Untyped handle to a component.
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(World* world, ComponentId id) : world_(world), id_(id) {}

    bool alive() const;
    explicit operator bool() const { return alive(); }
    Component& get(std::string_view what = {}) const;
    Component* tryGet() const;

    ComponentId id() const { return id_; }
    World* world() const { return world_; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.id_ == b.id_; }

private:
    World* world_ = nullptr;
    ComponentId id_{};
};

// Typed handle to a component of type T (checked when the handle is made).
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(ComponentRef ref) : ref_(ref) {}

    bool alive() const { return ref_.alive(); }
    explicit operator bool() const { return alive(); }
    T& get(std::string_view what = {}) const { return static_cast<T&>(ref_.get(what)); }
    T* tryGet() const { return static_cast<T*>(ref_.tryGet()); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    ComponentRef untyped() const { return ref_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.ref_ == b.ref_; }

private:
    ComponentRef ref_;
};

}  // namespace engine
