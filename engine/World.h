#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/DrawList.h"

namespace platform {
class Log;
class Store;
class Random;
class LocalClock;
class AppServices;
class AudioOutput;
class AdNetwork;
}  // namespace platform

namespace engine {

class Tweens;
class Physics;
class Input;
class Camera;

// The platform services a world reaches. Owned elsewhere (the app or the test harness);
// every pointer must outlive the world. Only log is required.
struct Services {
    platform::Log* log = nullptr;
    platform::Store* store = nullptr;
    platform::Random* random = nullptr;
    platform::LocalClock* localClock = nullptr;
    platform::AppServices* app = nullptr;
    platform::AudioOutput* audio = nullptr;
    platform::AdNetwork* ads = nullptr;
};

// Owns every screen object and component and runs the frame.
//
// Frame order (step):
//   1. input events: pointer down/up routed to objects, back key state; then the camera's
//      easing bottom inset moves on
//   2. start hooks of components that have not started yet (active objects only)
//   3. every-frame hooks
//   4. due delayed calls and routine steps, in order of due time
//   5. tweens, and the afterimages' clocks
//   6. trigger contacts (areas that began to overlap this frame)
//   7. deferred destroys, then a pending screen load
// The draw list is built on request after the step (drawList()): the live objects, and the
// afterimages among them (a panel's at its place, a screen's on top). When a screen was loaded since the last step (at its end, or at once
// with loadScreenNow), drawList() first runs the start hooks step 2 would run next frame, so
// the first frame drawn of a screen is already set up by them (and by the start hooks of
// what they make).
class World {
public:
    World(const Registry& registry, Resources& resources, Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects
    ObjectRef createObject(std::string name, ObjectRef parent = {});
    // Deferred to the end of the frame; destroying twice (or a null ref) does nothing.
    void destroy(ObjectRef object);
    GameObject* tryGet(ObjectId id) const;
    GameObject& get(ObjectId id, std::string_view what = {}) const;
    // Active objects only, in hierarchy order; null when none.
    ObjectRef find(std::string_view name) const;
    std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
    const std::vector<ObjectId>& roots() const { return roots_; }
    // Visits every object depth-first in hierarchy order (parents before children).
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // Builds a copy of a template under parent (null: a root), runs its created hooks.
    ObjectRef instantiate(const TemplateRef& templ, ObjectRef parent = {});

    // --- components
    template <class T>
    T& addComponent(GameObject& object);
    // Adds a component by registered type name; its created hook runs at once unless
    // deferCreated is set (screen building runs them together at the end).
    Component& addComponent(GameObject& object, std::string_view typeName,
                            bool deferCreated = false);
    Component* tryGet(ComponentId id) const;
    Component& get(ComponentId id, std::string_view what = {}) const;
    void runCreated(Component& component);

    // --- operations by name (registry)
    void callOperation(Component& component, std::string_view operation, const OpArg& arg = {});
    void invoke(Component& component, std::string_view operation, float delaySeconds);
    void callAfter(Component& component, float delaySeconds, std::string_view label,
                   std::function<void()> call);
    void startRoutine(Component& component, Routine routine);

    // --- session state
    // This world's own T, value-initialised on first use and kept until the world goes,
    // across screen loads: the state that outlives a screen, so that two worlds never share
    // it and nothing needs resetting between runs.
    template <class T>
    T& session() {
        auto it = sessions_.find(std::type_index(typeid(T)));
        if (it == sessions_.end())
            it = sessions_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }

    // This world's live component of type T (a screen's part that others reach, a service
    // kept across loads): null until one registers itself, and after it goes.
    template <class T>
    Ref<T>& live() {
        return session<LiveRef<T>>().ref;
    }

    // --- motion (drawing only)
    // Keeps a picture of the object's subtree as it looks now (drawn as if the object were
    // active) and draws it for `seconds` where the object has its place in drawing order (on
    // top of everything once the object is gone), fading out while its scale goes to
    // `toScale` about the object's position. For panels that close at once.
    void afterimage(ObjectRef object, float seconds, float toScale = 1);
    // Keeps a picture of the whole frame as it looks now and draws it on top of everything
    // for `seconds`, fading out: the cross-fade of a screen change (a screen load makes one
    // when a screen fade is set).
    void crossFade(float seconds);
    // While held, a screen change's cross-fade stays at its start: the picture of the screen
    // before covers the new one (which takes input as usual) until the new one is ready to
    // be drawn.
    void holdScreenFade(bool held) { screenFadeHeld_ = held; }
    bool screenFadeHeld() const { return screenFadeHeld_; }
    // Seconds over which a loaded screen fades in over a picture of the one before; 0: a cut.
    void setScreenFade(float seconds) { screenFadeSeconds_ = seconds > 0 ? seconds : 0; }
    float screenFade() const { return screenFadeSeconds_; }
    // True while a tween runs, an afterimage fades or the camera's bottom inset eases: a
    // frame drawn now may differ from the last. Cheap; a loop may rest when it is false and
    // no input, timer or routine is due.
    bool animating() const;
    // Called by GameObject::setActive.
    void activeChanged(GameObject& object);

    // --- time
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frame_; }

    // --- frame
    void step(float deltaSeconds);
    // Takes effect at the end of the current (or next) frame.
    void loadScreen(std::string name);
    const std::string& currentScreen() const { return currentScreen_; }
    // Builds a screen at once, outside the frame (for tests and start-up).
    void loadScreenNow(const std::string& name);

    // --- rest: how long the world stays as it is when no input comes. 0 when the next
    // frame may change something (queued or held input, running tweens, new components not
    // yet started, pending destroys or screen load); else the seconds until the next delayed
    // call or routine step is due; infinity when nothing is scheduled. Every-frame hooks are
    // not known here: a caller that rests also checks that the drawn frame stays the same.
    double secondsUntilChange() const;
    // Moves the clock on by a stretch in which the world rested (no frame ran), so that
    // timers stay on the wall clock's time. Negative or non-finite stretches are ignored.
    void passIdleTime(double seconds);

    // --- error boundary: runs fn; a thrown error goes to the log as "where: message".
    bool guard(std::string_view where, const std::function<void()>& fn);

    // --- sorting layers, in drawing order ("Default" is always first)
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    void setSortingLayers(std::vector<std::string> names);
    int sortingLayerIndex(std::string_view name) const;  // unknown names sort as Default

    // --- services and subsystems
    const Registry& registry() const { return registry_; }
    Resources& resources() { return resources_; }
    const Services& services() const { return services_; }
    platform::Log& log() const { return *services_.log; }
    platform::Store& store() const;
    platform::Random& random() const;
    Tweens& tweens() { return *tweens_; }
    const Tweens& tweens() const { return *tweens_; }
    Physics& physics() { return *physics_; }
    Input& input() { return *input_; }
    Camera& camera() { return *camera_; }
    // The draw list of the world as it stands (after a step).
    DrawList drawList();

    // Name of a destroyed object's last occupant of the slot, for error messages.
    std::string describe(ObjectId id) const;

private:
    template <class T>
    struct LiveRef {
        Ref<T> ref;
    };
    std::unordered_map<std::type_index, std::shared_ptr<void>> sessions_;
    struct ObjectSlot {
        std::uint32_t generation = 0;
        std::unique_ptr<GameObject> object;
        std::string lastName;  // of the object last destroyed in this slot
    };
    struct ComponentSlot {
        std::uint32_t generation = 0;
        std::unique_ptr<Component> component;
    };
    struct Afterimage {
        std::uint64_t id = 0;
        std::shared_ptr<const std::vector<DrawItem>> picture;
        ObjectRef object;  // whose place in drawing order it takes; none: on top
        Vec2 centre{};
        float seconds = 0;
        float elapsed = 0;
        float toScale = 1;
        bool wholeFrame = false;
    };
    struct Timed {
        double due = 0;
        std::uint64_t seq = 0;
        ComponentId owner{};
        std::string operation;               // delayed call (or the label of `call`), or
        std::shared_ptr<Routine> routine;    // routine step
        std::function<void()> call;          // typed delayed call
    };

    Component& attach(GameObject& object, std::unique_ptr<Component> component,
                      std::string typeName);
    // Both walk the components as they were when the frame's hooks began: a component made
    // by a start hook is not started before the next frame, so it would not update anyway.
    void runStarts(const std::vector<ComponentId>& live);
    static constexpr int kStartRoundsBeforeDraw = 4;
    void runUpdates(const std::vector<ComponentId>& live);
    // A start or update hook inside the error boundary; the log line names the component's
    // type and the hook, written only when it fails (this runs for every component each frame).
    void runHook(Component& component, const char* hook, void (Component::*fn)());
    void runTimed();
    void flushDestroys();
    void destroyNow(ObjectId id);
    void applyScreenLoad();
    void detach(GameObject& object);
    std::vector<ComponentId> liveComponents() const;
    // Every frame walks the components in hierarchy order; the order only changes when an
    // object comes, goes or moves, or a component comes, so the walk's list is kept until then.
    void structureChanged() { ++structureVersion_; }
    std::uint64_t structureVersion_ = 1;
    mutable std::uint64_t liveVersion_ = 0;  // the version the kept list was walked at
    mutable std::vector<ComponentId> live_;
    std::size_t unstarted_ = 0;  // components attached and not yet started (or gone)
    // A component can only become ready to start when it comes, its object or an ancestor is
    // activated, or its object moves: while none of that happened since a walk that started
    // nothing new, the next walk would start nothing either (the inactive ones wait).
    std::uint64_t startableVersion_ = 1;
    std::uint64_t startsSettledAt_ = 0;
    void schedule(Timed timed);

    const Registry& registry_;
    Resources& resources_;
    Services services_;
    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    std::vector<ObjectId> roots_;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<Timed> timed_;
    std::uint64_t timedSeq_ = 0;
    std::string pendingScreen_;
    bool screenPending_ = false;
    bool attachedSinceStep_ = false;  // a component came that has not met a frame yet
    std::string currentScreen_;
    std::vector<std::string> sortingLayers_{"Default"};
    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Camera> camera_;
    std::vector<Afterimage> afterimages_;
    std::vector<ObjectId> afterimagePlaces_;  // drawList()'s, kept for their storage
    std::vector<std::size_t> afterimageAt_;
    std::uint64_t afterimageIds_ = 0;
    float screenFadeSeconds_ = 0;
    bool screenFadeHeld_ = false;
    bool startBeforeDraw_ = false;

    friend class GameObject;
};

// ---- templates that need the World

template <class T>
T* GameObject::getComponent() const {
    for (ComponentId id : components_) {
        if (auto* c = world_->tryGet(id)) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}

template <class T>
T& GameObject::requireComponent(std::string_view what) const {
    T* c = getComponent<T>();
    if (c == nullptr) throw MissingObject(std::string(what) + " on '" + name_ + "'");
    return *c;
}

template <class T>
T& GameObject::addComponent() {
    return world_->addComponent<T>(*this);
}

template <class T>
T& World::addComponent(GameObject& object) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    Component& c = attach(object, std::move(owned), registry_.nameOf<T>());
    runCreated(c);
    return ref;
}

template <class C>
Ref<C> detail::FieldTraits<Ref<C>>::from(const std::string& v, Resolver& r) {
    ObjectRef obj = r.object(v);
    C* c = obj.get(v).template getComponent<C>();
    if (c == nullptr) throw std::invalid_argument("object " + v + " has no such component");
    return c->template refAs<C>();
}

}  // namespace engine
