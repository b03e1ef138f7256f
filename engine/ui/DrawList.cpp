#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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
};

Placement place(const Placement* parent, const GameObject& o) {
    const Vec3 l = o.localPosition();
    const Vec2 s = o.localScale();
    if (parent == nullptr) return {l, o.localRotation(), s};
    const Vec2 r = rotateDegrees({l.x * parent->scale.x, l.y * parent->scale.y}, parent->rotation);
    return {{parent->position.x + r.x, parent->position.y + r.y, parent->position.z + l.z},
            o.localRotation() + parent->rotation,
            {s.x * parent->scale.x, s.y * parent->scale.y}};
}

// NaN counts as empty: a bad fill amount must not reach a backend.
float clamp01(float f) {
    if (!(f > 0)) return 0;
    return f > 1 ? 1 : f;
}

class Builder {
    // What one component of the object being visited draws; exactly one is set.
    struct Drawable {
        const Image* image;
        const TextLabel* label;
        const LineDrawer* line;
    };

public:
    explicit Builder(const World& world) : world_(world) {}

    void visit(const GameObject& o, const Placement* parent, CanvasScope scope) {
        if (!o.activeSelf() || o.destroying()) return;
        const Placement here = place(parent, o);

        // One pass over the components sorts out what this object draws; the canvas must be
        // known before anything of the object itself is emitted.
        drawables_.clear();
        const Canvas* canvas = nullptr;
        for (ComponentId id : o.componentIds()) {
            const Component* c = world_.tryGet(id);
            if (c == nullptr) continue;
            if (const auto* image = dynamic_cast<const Image*>(c)) {
                drawables_.push_back({image, nullptr, nullptr});
            } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
                drawables_.push_back({nullptr, label, nullptr});
            } else if (const auto* line = dynamic_cast<const LineDrawer*>(c)) {
                drawables_.push_back({nullptr, nullptr, line});
            } else if (canvas == nullptr) {
                canvas = dynamic_cast<const Canvas*>(c);
            }
        }
        if (canvas != nullptr) scope.enter(world_, *canvas);
        const Sorting sorting = scope.current();
        for (const Drawable& d : drawables_) emit(o, here, sorting, d);

        for (ObjectId child : o.childIds())
            if (const GameObject* g = world_.tryGet(child)) visit(*g, &here, scope);
    }

    DrawList finish() {
        DrawList out;
        // Items come out of the walk in hierarchy order (and component order within an
        // object), so their index is the tie-break that keeps the sort stable.
        bool sorted = true;
        for (std::size_t i = 1; i < items_.size() && sorted; ++i)
            sorted = !before(items_[i], items_[i - 1]);
        if (sorted) {
            out.items = std::move(items_);
            return out;
        }
        std::vector<std::uint32_t> index(items_.size());
        std::iota(index.begin(), index.end(), 0u);
        std::sort(index.begin(), index.end(), [this](std::uint32_t a, std::uint32_t b) {
            const DrawItem& x = items_[a];
            const DrawItem& y = items_[b];
            if (before(x, y)) return true;
            if (before(y, x)) return false;
            return a < b;
        });
        out.items.reserve(items_.size());
        for (std::uint32_t i : index) out.items.push_back(std::move(items_[i]));
        return out;
    }

private:
    static bool before(const DrawItem& x, const DrawItem& y) {
        return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
    }

    void emit(const GameObject& o, const Placement& at, Sorting sorting, const Drawable& d) {
        const Vec2 rect = o.size();
        const Vec2 worldSize{rect.x * at.scale.x, rect.y * at.scale.y};
        if (const Image* image = d.image) {
            if (!image->visible) return;
            DrawQuad q;
            q.picture = image->picture;
            q.color = image->color;
            q.center = at.position.xy();
            q.size = worldSize;
            q.rotation = at.rotation;
            q.fill = clamp01(image->fillAmount);
            push(o, sorting, std::move(q));
        } else if (const TextLabel* label = d.label) {
            if (label->text.empty()) return;
            DrawText t;
            t.text = label->text;
            t.color = label->color;
            t.center = at.position.xy();
            t.size = worldSize;
            t.fontSize = label->fontSize * std::fabs(at.scale.y);
            t.rotation = at.rotation;
            t.align = label->align;
            t.wrap = label->wrap;
            push(o, sorting, std::move(t));
        } else if (const LineDrawer* line = d.line) {
            if (line->points.size() < 2) return;
            DrawLine l;
            l.points.reserve(line->points.size());
            for (const Vec3& p : line->points) l.points.push_back(p.xy());
            l.width = line->width;
            // Read now: the material is shared and its colour may change between frames.
            // A line without a material draws in the default material colour, white.
            l.color = line->material ? line->material->color : Color{};
            push(o, {world_.sortingLayerIndex(line->sortingLayer), line->sortingOrder}, std::move(l));
        }
    }

    template <class Shape>
    void push(const GameObject& o, Sorting sorting, Shape shape) {
        DrawItem item;
        item.layer = sorting.layer;
        item.order = sorting.order;
        item.object = o.name();
        item.shape = std::move(shape);
        items_.push_back(std::move(item));
    }

    const World& world_;
    std::vector<DrawItem> items_;
    std::vector<Drawable> drawables_;  // of the object being visited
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
    Builder builder(world);
    for (ObjectId root : world.roots())
        if (const GameObject* o = world.tryGet(root)) builder.visit(*o, nullptr, CanvasScope{});
    return builder.finish();
}

}  // namespace engine
