/*
 * Owns the objects and components of a running game, drives them frame by frame and swaps one
 * screen for another. Both kinds live in reusable slots named by an index and a generation, so an
 * id kept past its object's end resolves to null instead of the slot's next occupant. step() moves
 * the clock, then runs input, starts, updates, timed calls, tweens and physics; destroy() and
 * loadScreen() only queue work, which step() carries out last. Hooks and timed calls run behind
 * handlers that log an exception and go on. Version counters let the walks for live and startable
 * components be skipped while nothing relevant has changed.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/ScreenLoader.h"
#include "engine/Tweens.h"
#include "engine/ui/DrawList.h"
#include "platform/Log.h"

namespace engine {

World::World(const Registry& registry, Resources& resources, Services services)
    : registry_(registry), resources_(resources), services_(services) {
    // Only the log is required, since the exception handlers below write to it. A missing store or
    // random generator is accepted here and throws MissingObject when it is asked for.
    if (services_.log == nullptr) throw std::invalid_argument("a world needs a log");
    // Slot 0 stays empty so that index 0 with generation 0 is the null id.
    objects_.emplace_back();
    components_.emplace_back();
    tweens_ = std::make_unique<Tweens>(*this);
    physics_ = std::make_unique<Physics>(*this);
    input_ = std::make_unique<Input>(*this);
    camera_ = std::make_unique<Camera>();
}

World::~World() {
    // Routines and tweens first: their frames may hold handles, never raw pointers.
    timed_.clear();
    tweens_.reset();
    // Components go before the objects that carry them. No onDestroyed hook runs here, unlike in
    // destroyNow.
    for (auto& slot : components_) slot.component.reset();
    for (auto& slot : objects_) slot.object.reset();
}

// ---------------------------------------------------------------- objects

ObjectRef World::createObject(std::string name, ObjectRef parent) {
    // The slot freed last is reused first; the table grows only when no free slot is left.
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    auto& slot = objects_.at(index);
    // Creation and destruction both raise the generation: a first object gets 1, its destruction
    // makes it 2, the next object in the slot gets 3. An old id {index, 1} therefore matches
    // neither the empty slot nor the new object.
    ++slot.generation;
    ObjectId id{index, slot.generation};
    slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
    // A new object is entered among the roots even when a parent is given; setParent then places
    // it under that parent.
    roots_.push_back(id);
    structureChanged();
    if (parent) slot.object->setParent(parent, false);
    return {this, id};
}

// Gives null for the null id, an index out of range or an outdated generation. An object marked by
// destroy() still resolves until flushDestroys reaches it, so callers that care must also test
// destroying().
GameObject* World::tryGet(ObjectId id) const {
    if (id.isNull() || id.index >= objects_.size()) return nullptr;
    const auto& slot = objects_[id.index];
    if (slot.generation != id.generation) return nullptr;
    return slot.object.get();
}

std::string World::describe(ObjectId id) const {
    if (id.isNull()) return "null object";
    if (id.index < objects_.size()) {
        const auto& slot = objects_[id.index];
        if (slot.generation == id.generation && slot.object) return slot.object->name();
        // One generation further means destroyed and not yet reused, so lastName still belongs to
        // this id. After a reuse the gap is 2 or more, and the answer falls back to the plain text
        // without a name.
        if (slot.generation == id.generation + 1 && !slot.lastName.empty())
            return "destroyed object '" + slot.lastName + "'";
    }
    return "destroyed object";
}

// For code that cannot go on without the object. The message joins the caller's word with
// describe(), as in "grid (destroyed object 'Canvas')".
GameObject& World::get(ObjectId id, std::string_view what) const {
    if (auto* o = tryGet(id)) return *o;
    std::string msg = what.empty() ? std::string("object") : std::string(what);
    throw MissingObject(msg + " (" + describe(id) + ")");
}

// Marks the whole subtree at once, so starts, updates and timed calls skip it for the rest of the
// frame, but queues only its top, as destroyNow finds the children itself. A null or dead handle,
// or an object already marked, is ignored.
void World::destroy(ObjectRef object) {
    GameObject* o = object.tryGet();
    if (o == nullptr || o->destroying_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.destroying_ = true;
        for (ObjectId c : g.children_)
            if (auto* child = tryGet(c)) mark(*child);
    };
    mark(*o);
    pendingDestroy_.push_back(o->id());
}

void World::detach(GameObject& object) {
    // The list is chosen by the current parent, so the parent must still exist and parent_ may be
    // cleared only after the removal.
    auto& siblings = object.hasParent() ? get(object.parent_).children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object.id()), siblings.end());
    object.parent_ = {};
    structureChanged();
    // Leaving an inactive parent can make the object active in the hierarchy, so runStarts has to
    // look again.
    ++startableVersion_;
}

void World::destroyNow(ObjectId id) {
    GameObject* o = tryGet(id);
    if (o == nullptr) return;
    // Children first, last child first, so that hooks see their parent still in place.
    std::vector<ObjectId> children = o->children_;
    // The walk goes over a copy because each child's own destroyNow ends in detach, which erases
    // it from this object's children_.
    for (auto it = children.rbegin(); it != children.rend(); ++it) destroyNow(*it);
    // Two passes: the onDestroyed hooks of all this object's components run before the first
    // component is freed, so a hook can still reach its neighbours.
    for (ComponentId cid : o->components_) {
        if (Component* c = tryGet(cid)) guard(c->typeName() + ".onDestroyed", [c] { c->onDestroyed(); });
    }
    for (ComponentId cid : o->components_) {
        auto& slot = components_.at(cid.index);
        if (slot.generation != cid.generation) continue;
        // A component that goes without having started must leave the count too, or runStarts
        // would keep expecting it.
        if (slot.component && !slot.component->started_ && unstarted_ > 0) --unstarted_;
        slot.component.reset();
        ++slot.generation;
        freeComponents_.push_back(cid.index);
    }
    // Must come before the object is freed, since detach reads its parent and id. The name is
    // saved next for describe().
    detach(*o);
    auto& slot = objects_.at(id.index);
    slot.lastName = o->name();
    slot.object.reset();
    ++slot.generation;
    freeObjects_.push_back(id.index);
}

void World::flushDestroys() {
    // Hooks may destroy more objects while we go: take the list in rounds.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch;
        // The swap leaves pendingDestroy_ empty, so a destroy() from a hook fills a fresh list
        // instead of changing the batch being walked. The outer loop takes that list in the next
        // round.
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch) destroyNow(id);
    }
}

// Depth first in child order, first match wins. An inactive object hides its whole subtree, even
// active children; no match gives a null reference.
ObjectRef World::find(std::string_view name) const {
    std::function<const GameObject*(ObjectId)> visit = [&](ObjectId id) -> const GameObject* {
        const GameObject* o = tryGet(id);
        if (o == nullptr || !o->activeSelf()) return nullptr;
        if (o->name() == name) return o;
        for (ObjectId c : o->childIds())
            if (auto* hit = visit(c)) return hit;
        return nullptr;
    };
    for (ObjectId r : roots_)
        if (auto* hit = visit(r)) return hit->ref();
    return {};
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // Depth first, each object before its children; an object's children are taken as they
    // are once fn has seen it, as they would be by a recursive walk. One stack for the walk,
    // not a copy of every child list: this runs several times a frame.
    std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        // fn may have removed objects whose ids still lie on the stack; those resolve to null and
        // are passed over.
        GameObject* o = tryGet(id);
        if (o == nullptr) continue;
        fn(*o);
        const std::vector<ObjectId>& children = o->childIds();
        // Pushed in reverse because the stack is popped from its end: children a, b go on as b, a,
        // so a and everything below it come before b.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

// The walk enters inactive objects as well, hence the activeInHierarchy test on each one. Results
// come in walk order, parents before their children.
std::vector<ObjectRef> World::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    forEachObject([&](GameObject& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(o.ref());
    });
    return out;
}

ObjectRef World::instantiate(const TemplateRef& templ, ObjectRef parent) {
    if (!templ) throw MissingObject("template (none set)");
    return ScreenLoader::instantiate(*this, *templ, parent);
}

// ---------------------------------------------------------------- components

Component& World::attach(GameObject& object, std::unique_ptr<Component> component,
                         std::string typeName) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
    }
    auto& slot = components_.at(index);
    ++slot.generation;
    // Taken before the pointer moves into the slot; the component itself stays where it is, so the
    // reference remains good for the return.
    Component& c = *component;
    c.world_ = this;
    c.object_ = object.id();
    c.id_ = ComponentId{index, slot.generation};
    c.typeName_ = typeName.empty() ? std::string("component") : std::move(typeName);
    slot.component = std::move(component);
    object.components_.push_back(c.id_);
    // Makes secondsUntilChange answer 0, so that a caller that sleeps between frames comes back
    // soon enough to run the new component's start.
    attachedSinceStep_ = true;
    ++unstarted_;
    structureChanged();
    ++startableVersion_;
    return c;
}

// With deferCreated, onCreated is left for a later runCreated, so the component can be set up
// first. An unknown type name throws before anything is attached.
Component& World::addComponent(GameObject& object, std::string_view typeName, bool deferCreated) {
    const TypeInfo* info = registry_.find(typeName);
    if (info == nullptr)
        throw std::invalid_argument("unknown component type '" + std::string(typeName) + "'");
    Component& c = attach(object, info->factory(), info->name);
    if (!deferCreated) runCreated(c);
    return c;
}

void World::runCreated(Component& c) {
    guard(c.typeName() + ".onCreated", [&c] { c.onCreated(); });
}

Component* World::tryGet(ComponentId id) const {
    if (id.isNull() || id.index >= components_.size()) return nullptr;
    const auto& slot = components_[id.index];
    if (slot.generation != id.generation) return nullptr;
    return slot.component.get();
}

Component& World::get(ComponentId id, std::string_view what) const {
    if (auto* c = tryGet(id)) return *c;
    throw MissingObject(what.empty() ? std::string("component") : std::string(what));
}

// The list is rebuilt only when the structure version has moved. It holds ids, not pointers, so a
// component freed while hooks run over the copy shows up as null in tryGet.
std::vector<ComponentId> World::liveComponents() const {
    if (liveVersion_ != structureVersion_) {
        live_.clear();
        forEachObject([&](GameObject& o) {
            const auto& ids = o.componentIds();
            live_.insert(live_.end(), ids.begin(), ids.end());
        });
        liveVersion_ = structureVersion_;
    }
    // A copy: hooks run over it may change the structure meanwhile.
    return live_;
}

// ---------------------------------------------------------------- operations and time

void World::callOperation(Component& component, std::string_view operation, const OpArg& arg) {
    const TypeInfo& info = registry_.get(component.typeName());
    const OperationInfo* op = info.operation(operation);
    if (op == nullptr)
        throw std::invalid_argument("unknown operation '" + std::string(operation) + "' on " +
                                    info.name);
    op->call(component, arg);
}

void World::schedule(Timed timed) {
    // The rising number settles ties: of two calls due at the same moment, the one scheduled first
    // runs first. A routine that waits again gets a new number and queues behind.
    timed.seq = ++timedSeq_;
    timed_.push_back(std::move(timed));
}

void World::invoke(Component& component, std::string_view operation, float delaySeconds) {
    const TypeInfo* info = registry_.find(component.typeName());
    const OperationInfo* op = info ? info->operation(operation) : nullptr;
    // Checked now so that a wrong name fails at the caller and not later in the log. Operations
    // that take an argument are refused because runTimed has none to pass.
    if (op == nullptr || op->arg != ArgKind::None)
        throw std::invalid_argument("cannot invoke '" + std::string(operation) + "' on " +
                                    component.typeName());
    // A negative delay counts as 0. At time 10 a delay of 0.5 is due at 10.5.
    schedule(Timed{time_ + std::max(0.0f, delaySeconds), 0, component.ref().id(),
                   std::string(operation), nullptr, {}});
}

void World::callAfter(Component& component, float delaySeconds, std::string_view label,
                      std::function<void()> call) {
    // An empty function must be refused: runTimed would take the entry for a named operation and
    // look the label up as one.
    if (!call) throw std::invalid_argument("no call to make after " + std::to_string(delaySeconds) + " s");
    schedule(Timed{time_ + std::max(0.0f, delaySeconds), 0, component.ref().id(), std::string(label),
                   nullptr, std::move(call)});
}

void World::startRoutine(Component& component, Routine routine) {
    if (!routine.valid()) return;
    auto shared = std::make_shared<Routine>(std::move(routine));
    // The first leg runs at once, up to its first wait.
    const bool ok = guard(component.typeName() + " routine", [&] { shared->resume(); });
    // Nothing is scheduled after an exception or when the routine ended in its first leg; the last
    // reference then goes, and the coroutine with it.
    if (ok && !shared->done())
        schedule(Timed{time_ + std::max(0.0f, shared->waitSeconds()), 0, component.ref().id(), {},
                       shared, {}});
}

void World::runTimed() {
    // Run everything due now, in due order; calls scheduled meanwhile for "now" wait a frame
    // only if their due time is later than this frame's time.
    for (;;) {
        // timed_ is not kept sorted, and each call may add entries, so the earliest is looked up
        // afresh every round.
        auto it = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (it == timed_.end() || it->due > time_) return;
        // Taken out of the list before it runs, because the call may schedule more and change
        // timed_ underneath.
        Timed t = std::move(*it);
        timed_.erase(it);
        Component* owner = tryGet(t.owner);
        // An entry whose owner is gone or marked is discarded, and a waiting routine is destroyed
        // without being resumed. Whether the owner is active or started is not asked, so timed
        // calls also reach inactive objects.
        if (owner == nullptr || owner->gameObject().destroying()) continue;  // dropped
        if (t.routine) {
            const bool ok = guard(owner->typeName() + " routine", [&] { t.routine->resume(); });
            if (ok && !t.routine->done()) {
                // A zero wait resumes next frame, never twice in one.
                const double wait = std::max(0.0f, t.routine->waitSeconds());
                // The added 1e-9 puts the due time just past time_, so the check at the top of the
                // loop leaves the routine for a later frame.
                t.due = time_ + (wait > 0 ? wait : 1e-9);
                schedule(std::move(t));
            }
        } else if (t.call) {
            guard(owner->typeName() + "." + t.operation, t.call);
        } else {
            guard(owner->typeName() + "." + t.operation,
                  [&] { callOperation(*owner, t.operation); });
        }
    }
}

// ---------------------------------------------------------------- frame

void World::runStarts(const std::vector<ComponentId>& live) {
    // Most frames start nothing: the walk is skipped unless a component waits for its start
    // and could have become ready since the last walk.
    if (unstarted_ == 0 || startsSettledAt_ == startableVersion_) return;
    // Start hooks may attach components or switch objects on, which raises the version during the
    // walk; the value from before shows that.
    const std::uint64_t before = startableVersion_;
    bool startedAny = false;
    for (ComponentId id : live) {
        Component* c = tryGet(id);
        if (c == nullptr || c->started_) continue;
        GameObject& o = c->gameObject();
        if (o.destroying() || !o.activeInHierarchy()) continue;
        // Set before the hook runs, so a start that throws is not repeated and the component still
        // gets its updates.
        c->started_ = true;
        --unstarted_;
        startedAny = true;
        runHook(*c, "start", &Component::start);
    }
    // Settled only if the walk started nothing and nothing changed meanwhile. Components left
    // waiting, such as those on inactive objects, then cost no walk until startableVersion_ moves.
    if (!startedAny && startableVersion_ == before) startsSettledAt_ = before;
}

// Same protection as guard, but it takes a member pointer, so no std::function is built for a call
// made per component and frame.
void World::runHook(Component& component, const char* hook, void (Component::*fn)()) {
    try {
        (component.*fn)();
    } catch (const std::exception& e) {
        log().write(component.typeName() + "." + hook + ": " + e.what());
    } catch (...) {
        log().write(component.typeName() + "." + hook + ": unknown error");
    }
}

// Runs after runStarts over the same list, so a component started this frame is updated in it too.
// One attached since the list was taken waits for the next frame.
void World::runUpdates(const std::vector<ComponentId>& live) {
    for (ComponentId id : live) {
        Component* c = tryGet(id);
        if (c == nullptr || !c->started_) continue;
        GameObject& o = c->gameObject();
        if (o.destroying() || !o.activeInHierarchy()) continue;
        runHook(*c, "update", &Component::update);
    }
}

void World::step(float deltaSeconds) {
    deltaTime_ = std::max(0.0f, deltaSeconds);
    time_ += deltaTime_;
    ++frame_;
    // Cleared before any hook runs, so that components attached during this step still ask for
    // another frame.
    attachedSinceStep_ = false;
    input_->dispatch();
    // Before the hooks that lay out for it (the edge anchors, the grid's fit), after the
    // input, which has met what was drawn.
    camera_->advanceInset(deltaTime_);
    startBeforeDraw_ = false;
    const std::vector<ComponentId> live = liveComponents();
    runStarts(live);
    runUpdates(live);
    runTimed();
    tweens_->step(deltaTime_);
    // A whole-frame picture does not age while screenFadeHeld_ is set; pictures of single objects
    // go on.
    for (Afterimage& a : afterimages_)
        if (!(a.wholeFrame && screenFadeHeld_)) a.elapsed += deltaTime_;
    std::erase_if(afterimages_, [](const Afterimage& a) { return a.elapsed >= a.seconds; });
    physics_->step();
    flushDestroys();
    // Last of all, when no loop above is still walking components that the load would tear down.
    if (screenPending_) applyScreenLoad();
}

double World::secondsUntilChange() const {
    // Any of these needs a frame at once. Otherwise the answer is the time to the earliest timed
    // entry: at time 10 with entries due at 11 and 12.5 it is 1. With no entries it is infinity,
    // and an overdue one gives 0.
    if (input_->busy() || animating() || attachedSinceStep_ || screenPending_ || startBeforeDraw_ ||
        !pendingDestroy_.empty())
        return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const Timed& t : timed_) soonest = std::min(soonest, t.due - time_);
    return std::max(0.0, soonest);
}

void World::passIdleTime(double seconds) {
    // Moves only the clock: no hook runs, and entries that fall due wait for the next step. The
    // infinity that secondsUntilChange may return is ignored, as it would ruin time_ for good.
    if (std::isfinite(seconds) && seconds > 0) time_ += seconds;
}

void World::afterimage(ObjectRef object, float seconds, float toScale) {
    const GameObject* o = object.tryGet();
    // Written as a negation so that NaN is refused along with zero and negatives; drawList later
    // divides by seconds.
    if (o == nullptr || !(seconds > 0)) return;
    DrawList picture = buildDrawList(*this, object);
    if (picture.items.empty()) return;
    // The drawn items are kept, not the object, so the picture outlives it. The reference and the
    // position serve to place it in the drawing.
    afterimages_.push_back(Afterimage{++afterimageIds_,
                                      std::make_shared<const std::vector<DrawItem>>(std::move(picture.items)),
                                      object, o->position().xy(), seconds, 0, toScale});
}

void World::crossFade(float seconds) {
    if (!(seconds > 0)) return;
    DrawList frame = buildDrawList(*this);
    if (frame.items.empty()) return;
    afterimages_.push_back(Afterimage{++afterimageIds_,
                                      std::make_shared<const std::vector<DrawItem>>(std::move(frame.items)),
                                      {}, {}, seconds, 0, 1, true});
}

bool World::animating() const {
    return tweens_->running() > 0 || !afterimages_.empty() || camera_->insetMoving();
}

void World::activeChanged(GameObject& object) {
    ++startableVersion_;
    const ObjectRef ref = object.ref();
    // A copy, because a hook may add or remove components of this object.
    const std::vector<ComponentId> ids = object.componentIds();
    for (ComponentId id : ids) {
        // A hook may have brought the object's end, and then `object` must not be touched again.
        // The active state below is read anew for each component, as an earlier hook may have
        // switched it back.
        if (!ref.alive()) return;
        Component* c = tryGet(id);
        if (c == nullptr) continue;
        const bool active = object.activeSelf();
        guard(c->typeName() + ".onActiveChanged", [c, active] { c->onActiveChanged(active); });
    }
}

// Only notes the name; of several calls before the load happens, the last one wins.
void World::loadScreen(std::string name) {
    pendingScreen_ = std::move(name);
    screenPending_ = true;
}

void World::applyScreenLoad() {
    // Cleared before loading, so that a loadScreen from a created hook of the new screen stays
    // pending for the next step instead of being lost.
    screenPending_ = false;
    const std::string name = std::move(pendingScreen_);
    loadScreenNow(name);
}

void World::loadScreenNow(const std::string& name) {
    // Read and check the design before anything is torn down: a broken design leaves the
    // current screen in place.
    const bool ok = guard("load screen " + name, [&] {
        auto design = ScreenLoader::read(resources_.root() / "screens" / (name + ".xml"), registry_,
                                         resources_);
        // The picture must be taken while the old objects still exist. The first screen has
        // nothing to fade from.
        if (!currentScreen_.empty()) crossFade(screenFadeSeconds_);
        std::vector<ObjectId> roots = roots_;
        for (ObjectId r : roots) {
            GameObject* o = tryGet(r);
            if (o != nullptr && !o->keptAcrossLoads()) destroy(o->ref());
        }
        // Carries out the destroys now, so the old screen's hooks have run and its objects are
        // gone before the new one is built.
        flushDestroys();
        tweens_->dropDead();
        ScreenLoader::build(*this, *design);
        currentScreen_ = name;
        startBeforeDraw_ = true;
    });
    (void)ok;
}

// Returns whether fn ran to its end; the routine code relies on this to avoid scheduling one that
// threw.
bool World::guard(std::string_view where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log().write(std::string(where) + ": " + e.what());
    } catch (...) {
        log().write(std::string(where) + ": unknown error");
    }
    return false;
}

void World::setSortingLayers(std::vector<std::string> names) {
    // "Default" has to be first because sortingLayerIndex answers 0 for a name it does not know.
    // With Default, ClineP, TopMost, "TopMost" gives 2 and a misspelt name lands in Default.
    if (names.empty() || names.front() != "Default")
        names.insert(names.begin(), "Default");
    sortingLayers_ = std::move(names);
}

int World::sortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return 0;
}

platform::Store& World::store() const {
    if (services_.store == nullptr) throw MissingObject("saved store (none configured)");
    return *services_.store;
}

platform::Random& World::random() const {
    if (services_.random == nullptr) throw MissingObject("random generator (none configured)");
    return *services_.random;
}

DrawList World::drawList() {
    // A screen loaded since the last step is started before anything of it is drawn, so no
    // frame shows it half set up. (A world that is never drawn starts it in the next step.)
    if (startBeforeDraw_) {
        startBeforeDraw_ = false;
        // What those start hooks make (a screen's buttons, a wheel's tiles) is started too,
        // a few rounds deep, so that it is drawn set up as well.
        for (int round = 0; round < kStartRoundsBeforeDraw; ++round) {
            const auto waiting = unstarted_;
            // The list is fetched again each round so that components made by the previous round's
            // start hooks are in it.
            runStarts(liveComponents());
            if (unstarted_ >= waiting) break;  // nothing started: the rest are inactive
        }
    }
    afterimagePlaces_.clear();
    for (const Afterimage& a : afterimages_)
        if (!a.object.id().isNull()) afterimagePlaces_.push_back(a.object.id());
    DrawList list;
    buildDrawList(*this, list, afterimagePlaces_, afterimageAt_);
    // afterimageAt_ answers the places in the order they were listed above, and whole-frame
    // pictures were not listed. The counter therefore advances only for pictures tied to an
    // object.
    std::size_t placed = 0;
    for (const Afterimage& a : afterimages_) {
        // Halfway through, OutQuad gives k = 0.75: the first factor below has dropped from 1 to
        // 0.25, and with toScale 1.4 the scale has reached 1.3.
        const float k = applyEase(Ease::OutQuad, a.elapsed / a.seconds);
        const std::size_t before = a.object.id().isNull() ? kNoPlace : afterimageAt_.at(placed++);
        list.overlays.push_back(
            DrawOverlay{a.id, a.picture, 1 - k, 1 + (a.toScale - 1) * k, a.centre, a.wholeFrame, before});
    }
    return list;
}

}  // namespace engine
