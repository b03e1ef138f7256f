#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

struct Sorting {
    int layer = 0;
    int order = 0;
};

Sorting sortingOf(const World& world, const Canvas& canvas) {
    return {world.sortingLayerIndex(canvas.sortingLayer), canvas.sortingOrder};
}

// The canvases above (and on) an object, as far as drawing order goes.
struct CanvasScope {
    bool haveRoot = false;
    bool haveOverride = false;
    Sorting root;
    Sorting nearestOverride;

    void enter(const World& world, const Canvas& canvas) {
        if (!haveRoot) {
            haveRoot = true;
            root = sortingOf(world, canvas);
        }
        if (canvas.overrideSorting) {
            haveOverride = true;
            nearestOverride = sortingOf(world, canvas);
        }
    }
    Sorting current() const { return haveOverride ? nearestOverride : haveRoot ? root : Sorting{}; }
};

// An object's world transform. Built one level at a time with the same arithmetic as
// GameObject::position / rotation / lossyScale, so the walk never climbs back to the root.
struct Placement {
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    // The share of scale that looks give while a tween changes them (its own and its
    // parents'): a size that passes.
    float passingScale = 1;
};

Placement place(const Placement* parent, const GameObject& o, bool lookScaling) {
    const Look& look = o.look();
    const Vec3 l = o.localPosition() + Vec3{look.offset.x, look.offset.y, 0};
    const Vec2 s = o.localScale() * look.scale;
    const float passing = lookScaling ? look.scale : 1.0f;
    if (parent == nullptr) return {l, look.upright ? 0.0f : o.localRotation(), s, passing};
    const Vec2 scaled{l.x * parent->scale.x, l.y * parent->scale.y};
    // Most UI is not turned; rotating by 0 would give the same numbers at the cost of sin/cos.
    const Vec2 r = parent->rotation == 0 ? scaled : rotateDegrees(scaled, parent->rotation);
    return {{parent->position.x + r.x, parent->position.y + r.y, parent->position.z + l.z},
            look.upright ? 0.0f : o.localRotation() + parent->rotation,
            {s.x * parent->scale.x, s.y * parent->scale.y},
            passing * parent->passingScale};
}

// NaN counts as empty: a bad fill amount must not reach a backend.
float clamp01(float f) {
    if (!(f > 0)) return 0;
    return f > 1 ? 1 : f;
}

// A background stretched to the window keeps its picture's shape: it is scaled evenly until
// it covers the rectangle and the overflow is cut, evenly left and right, and in height where
// the design says (from the top by default, since most art stands on its ground).
void coverCrop(DrawQuad& q, Vec2 native, FillKeep keep) {
    const float w = std::fabs(q.size.x);
    const float h = std::fabs(q.size.y);
    if (!(native.x > 0) || !(native.y > 0) || !(w > 0) || !(h > 0)) return;
    const float wanted = w / h;
    const float own = native.x / native.y;
    if (!std::isfinite(wanted) || !std::isfinite(own)) return;
    if (wanted > own) {
        const float shown = own / wanted;  // share of the picture's height
        switch (keep) {
            case FillKeep::Bottom: q.cropMin.y = 1 - shown; break;
            case FillKeep::Center:
                q.cropMin.y = (1 - shown) / 2;
                q.cropMax.y = 1 - q.cropMin.y;
                break;
            case FillKeep::Top: q.cropMax.y = shown; break;
        }
    } else if (wanted < own) {
        const float shown = wanted / own;  // share of its width
        q.cropMin.x = (1 - shown) / 2;
        q.cropMax.x = 1 - q.cropMin.x;
    }
}

// Opacity and brightness gathered from the looks of an object and its ancestors.
struct Tint {
    float alpha = 1;
    float shade = 1;
    Color apply(Color c) const {
        if (alpha == 1 && shade == 1) return c;
        return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
    }
};

enum class Kind { Other, Canvas, Image, Text, Line };

// What a component is, remembered per dynamic type for one build: a screen holds a handful
// of types, and a pointer compare is far cheaper than a chain of dynamic casts.
class KindCache {
public:
    Kind of(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (const auto& [t, k] : known_)
            if (t == type) return k;
        Kind k = Kind::Other;
        if (dynamic_cast<const Image*>(&c) != nullptr) k = Kind::Image;
        else if (dynamic_cast<const TextLabel*>(&c) != nullptr) k = Kind::Text;
        else if (dynamic_cast<const LineDrawer*>(&c) != nullptr) k = Kind::Line;
        else if (dynamic_cast<const Canvas*>(&c) != nullptr) k = Kind::Canvas;
        known_.emplace_back(type, k);
        return k;
    }

private:
    std::vector<std::pair<const std::type_info*, Kind>> known_;
};

class Builder {
public:
    // With `only` set, just that object's subtree is drawn, as if the object were active.
    explicit Builder(const World& world, ObjectId only = {}) : world_(world), only_(only) {
        // The buffers of the last build, so that a frame's build allocates nothing new.
        Scratch& kept = scratch();
        entries_.swap(kept.entries);
        runOf_.swap(kept.runOf);
        runStart_.swap(kept.runStart);
        lookScaling_.swap(kept.lookScaling);
        world.tweens().lookScaling(lookScaling_);
    }
    ~Builder() {
        Scratch& kept = scratch();
        entries_.clear();
        entries_.swap(kept.entries);
        runOf_.swap(kept.runOf);
        runStart_.swap(kept.runStart);
        lookScaling_.swap(kept.lookScaling);
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // Places to mark (see buildDrawList): objects whose place in drawing order is asked for.
    void markPlacesOf(const std::vector<ObjectId>& places) { places_ = &places; }

    void visit(const GameObject& o, const Placement* parent, CanvasScope scope, Tint tint,
               bool inside) {
        const bool isOnly = !only_.isNull() && o.id() == only_;
        inside = inside || isOnly;
        if (o.destroying()) return;
        const bool marked = places_ != nullptr && !places_->empty() &&
                            std::find(places_->begin(), places_->end(), o.id()) != places_->end();
        // A hidden or faded-out subtree draws nothing, but still has its place.
        if ((!o.activeSelf() && !isOnly) || !(tint.alpha * o.look().alpha > 0)) {
            if (marked) {
                enterOwnCanvas(o, scope);
                markPlace(o, scope.current());
            }
            return;
        }
        tint.alpha *= o.look().alpha;
        tint.shade *= o.look().shade;
        const bool lookScaling =
            !lookScaling_.empty() && std::binary_search(lookScaling_.begin(), lookScaling_.end(), o.id());
        const Placement here = place(parent, o, lookScaling);

        // The object's own canvas counts, so find it before anything of the object is queued.
        enterOwnCanvas(o, scope);
        const auto& ids = o.componentIds();
        const Sorting sorting = scope.current();
        static const std::vector<ComponentId> kNone;
        for (ComponentId id : inside ? ids : kNone) {
            const Component* c = world_.tryGet(id);
            if (c == nullptr) continue;
            switch (kinds_.of(*c)) {
                case Kind::Image:
                    if (static_cast<const Image&>(*c).visible) queue(o, here, sorting, *c, Kind::Image, tint);
                    break;
                case Kind::Text:
                    if (!static_cast<const TextLabel&>(*c).text.empty())
                        queue(o, here, sorting, *c, Kind::Text, tint);
                    break;
                case Kind::Line: {
                    const auto& line = static_cast<const LineDrawer&>(*c);
                    if (line.points.size() >= 2)
                        queue(o, here, {world_.sortingLayerIndex(line.sortingLayer), line.sortingOrder},
                              *c, Kind::Line, tint);
                    break;
                }
                case Kind::Canvas:
                case Kind::Other: break;
            }
        }

        for (ObjectId child : o.childIds())
            if (const GameObject* g = world_.tryGet(child)) visit(*g, &here, scope, tint, inside);
        if (marked) markPlace(o, sorting);
    }

    // `at` gets, for each place to mark, the index of the item its mark ended before.
    void finish(DrawList& out, std::vector<std::size_t>* at = nullptr) {
        if (at != nullptr) at->assign(places_ != nullptr ? places_->size() : 0, kNoPlace);
        // Entries come out of the walk in hierarchy order (and component order within an
        // object): ordered stably by layer and order, they are in drawing order. A screen
        // uses a handful of (layer, order) pairs, so each entry is counted into its pair's
        // run, in one pass: linear in the entries. Many pairs: a stable sort instead.
        out.items.clear();
        const std::size_t n = entries_.size();
        if (!countRuns()) {
            std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
                return before(x.sorting, y.sorting);
            });
            out.items.reserve(n);
            for (const Entry& e : entries_) {
                if (e.component != nullptr) out.items.push_back(make(e));
                else if (at != nullptr) at->at(e.place) = out.items.size();
            }
            return;
        }
        out.items.resize(n);
        marks_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t slot = runStart_.at(runOf_[i])++;
            if (entries_[i].component != nullptr) out.items[slot] = make(entries_[i]);
            else marks_.push_back({slot, entries_[i].place});
        }
        if (marks_.empty()) return;
        // The marks' slots go; each mark tells the item that now follows it.
        std::sort(marks_.begin(), marks_.end());
        for (std::size_t k = marks_.size(); k-- > 0;)
            out.items.erase(out.items.begin() + static_cast<std::ptrdiff_t>(marks_[k].first));
        if (at != nullptr)
            for (std::size_t k = 0; k < marks_.size(); ++k) at->at(marks_[k].second) = marks_[k].first - k;
    }

private:
    // One item to draw, small enough to sort cheaply; the shape is made after sorting.
    // No component: the mark of a place (its index among the places to mark), not an item.
    struct Entry {
        Sorting sorting;
        const GameObject* object;
        const Component* component;
        Kind kind;
        Placement at;
        Tint tint;
        std::size_t place = 0;
    };

    void enterOwnCanvas(const GameObject& o, CanvasScope& scope) {
        for (ComponentId id : o.componentIds()) {
            const Component* c = world_.tryGet(id);
            if (c != nullptr && kinds_.of(*c) == Kind::Canvas) {
                scope.enter(world_, static_cast<const Canvas&>(*c));
                return;
            }
        }
    }
    // Where the object's subtree ends in drawing order: after its own and its children's
    // items (of its sorting), before anything later in the hierarchy.
    void markPlace(const GameObject& o, Sorting sorting) {
        for (std::size_t k = 0; k < places_->size(); ++k)
            if (places_->at(k) == o.id()) entries_.push_back({sorting, &o, nullptr, Kind::Other, {}, {}, k});
    }

    static bool before(Sorting x, Sorting y) {
        return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
    }
    static constexpr std::size_t kMostRuns = 32;

    // Gives every entry its run (the index of its pair among the distinct pairs, ascending)
    // in runOf_, and each run its first place in runStart_. False when there are too many
    // distinct pairs for this to pay.
    bool countRuns() {
        runs_.clear();
        runOf_.resize(entries_.size());
        std::size_t last = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Sorting s = entries_[i].sorting;
            if (last < runs_.size() && runs_[last].layer == s.layer && runs_[last].order == s.order) {
                runOf_[i] = last;
                continue;
            }
            const auto it = std::lower_bound(runs_.begin(), runs_.end(), s, before);
            if (it == runs_.end() || before(s, *it)) {
                if (runs_.size() == kMostRuns) return false;
                // A new pair sorts in before others: the runs after it move one place on.
                const auto at = static_cast<std::size_t>(it - runs_.begin());
                for (std::size_t j = 0; j < i; ++j)
                    if (runOf_[j] >= at) ++runOf_[j];
                runs_.insert(it, s);
                last = at;
            } else {
                last = static_cast<std::size_t>(it - runs_.begin());
            }
            runOf_[i] = last;
        }
        runStart_.assign(runs_.size(), 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) ++runStart_[runOf_[i]];
        std::size_t start = 0;
        for (std::size_t& r : runStart_) start += std::exchange(r, start);
        return true;
    }

    void queue(const GameObject& o, const Placement& at, Sorting sorting, const Component& c, Kind kind,
               Tint tint) {
        entries_.push_back({sorting, &o, &c, kind, at, tint, 0});
    }

    static DrawItem make(const Entry& e) {
        DrawItem item;
        item.layer = e.sorting.layer;
        item.order = e.sorting.order;
        item.object = e.object->name();
        const Vec2 rect = e.object->size();
        const Vec2 worldSize{rect.x * e.at.scale.x, rect.y * e.at.scale.y};
        switch (e.kind) {
            case Kind::Image: {
                const auto& image = static_cast<const Image&>(*e.component);
                DrawQuad q;
                q.picture = image.picture;
                q.color = e.tint.apply(image.color);
                q.center = e.at.position.xy();
                q.size = worldSize;
                q.rotation = e.at.rotation;
                q.lookScale = e.at.passingScale;
                const float drawnFill = e.object->look().fill;
                q.fill = clamp01(drawnFill >= 0 ? drawnFill : image.fillAmount);
                if (const auto* anchor = e.object->getComponent<ScreenAnchor>();
                    anchor != nullptr && anchor->edge == ScreenEdge::Fill && image.picture)
                    coverCrop(q, image.picture->nativeSize, anchor->keep);
                item.shape = std::move(q);
                break;
            }
            case Kind::Text: {
                const auto& label = static_cast<const TextLabel&>(*e.component);
                DrawText t;
                t.text = label.text;
                t.color = e.tint.apply(label.color);
                t.center = e.at.position.xy();
                t.size = worldSize;
                t.fontSize = label.fontSize * std::fabs(e.at.scale.y);
                t.rotation = e.at.rotation;
                t.align = label.align;
                t.wrap = label.wrap;
                t.fit = label.fit;
                t.minFontSize = label.smallestFontSize() * std::fabs(e.at.scale.y);
                t.lookScale = e.at.passingScale;
                item.shape = std::move(t);
                break;
            }
            case Kind::Line: {
                const auto& line = static_cast<const LineDrawer&>(*e.component);
                DrawLine l;
                l.points.reserve(line.points.size());
                for (const Vec3& p : line.points) l.points.push_back(p.xy());
                l.width = line.width;
                // Read now: the material is shared and its colour may change between frames.
                // A line without a material draws in the default material colour, white.
                l.color = e.tint.apply(line.material ? line.material->color : Color{});
                item.shape = std::move(l);
                break;
            }
            case Kind::Canvas:
            case Kind::Other: break;
        }
        return item;
    }

    const World& world_;
    ObjectId only_;
    KindCache kinds_;
    std::vector<Entry> entries_;
    std::vector<Sorting> runs_;
    std::vector<std::size_t> runOf_;
    std::vector<std::size_t> runStart_;
    std::vector<ObjectId> lookScaling_;  // objects whose look's scale a tween changes
    const std::vector<ObjectId>* places_ = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> marks_;  // slot, place

    struct Scratch {
        std::vector<Entry> entries;
        std::vector<std::size_t> runOf;
        std::vector<std::size_t> runStart;
        std::vector<ObjectId> lookScaling;
    };
    static Scratch& scratch() {
        thread_local Scratch kept;
        return kept;
    }
};

}  // namespace

SortKey sortKeyOf(const GameObject& object) {
    const World& world = object.world();
    SortKey key;
    const Canvas* nearestOverride = nullptr;
    const Canvas* rootMost = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent().tryGet()) {
        key.path.push_back(o->siblingIndex());
        if (const Canvas* c = o->getComponent<Canvas>()) {
            if (c->overrideSorting && nearestOverride == nullptr) nearestOverride = c;
            rootMost = c;
        }
    }
    std::reverse(key.path.begin(), key.path.end());
    if (const Canvas* c = nearestOverride != nullptr ? nearestOverride : rootMost) {
        const Sorting s = sortingOf(world, *c);
        key.layer = s.layer;
        key.order = s.order;
    }
    return key;
}

DrawList buildDrawList(World& world) {
    DrawList out;
    buildDrawList(world, out);
    return out;
}

void buildDrawList(World& world, DrawList& into) {
    static const std::vector<ObjectId> kNoPlaces;
    std::vector<std::size_t> unused;
    buildDrawList(world, into, kNoPlaces, unused);
}

void buildDrawList(World& world, DrawList& into, const std::vector<ObjectId>& places,
                   std::vector<std::size_t>& at) {
    Builder builder(world);
    builder.markPlacesOf(places);
    for (ObjectId root : world.roots())
        if (const GameObject* o = world.tryGet(root))
            builder.visit(*o, nullptr, CanvasScope{}, Tint{}, /*inside=*/true);
    builder.finish(into, &at);
}

DrawList buildDrawList(World& world, ObjectRef only) {
    if (!only.alive()) return {};
    Builder builder(world, only.id());
    // The walk starts at the root so that placements and canvases above count as usual.
    const GameObject* root = only.tryGet();
    while (root->hasParent()) root = root->parent().tryGet();
    builder.visit(*root, nullptr, CanvasScope{}, Tint{}, /*inside=*/false);
    DrawList out;
    builder.finish(out);
    return out;
}

DrawList buildHiddenDrawList(World& world) {
    std::vector<ObjectRef> hidden;
    world.forEachObject([&](GameObject& o) {
        if (o.activeSelf()) return;
        const GameObject* parent = o.hasParent() ? o.parent().tryGet() : nullptr;
        if (parent == nullptr || parent->activeInHierarchy()) hidden.push_back(o.ref());
    });
    DrawList out;
    for (const ObjectRef& o : hidden) {
        DrawList part = buildDrawList(world, o);
        for (DrawItem& item : part.items) out.items.push_back(std::move(item));
    }
    return out;
}

void fadeItem(DrawItem& item, float alpha, Vec2 centre, float scale) {
    const auto at = [&](Vec2 p) { return centre + (p - centre) * scale; };
    std::visit(
        [&](auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            shape.color.a *= alpha;
            if constexpr (std::is_same_v<Shape, DrawLine>) {
                for (Vec2& p : shape.points) p = at(p);
                shape.width *= scale;
            } else {
                shape.center = at(shape.center);
                shape.size = shape.size * scale;
                shape.lookScale *= scale;
                if constexpr (std::is_same_v<Shape, DrawText>) {
                    shape.fontSize *= scale;
                    shape.minFontSize *= scale;
                }
            }
        },
        item.shape);
}

}  // namespace engine
