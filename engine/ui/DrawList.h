#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class World;
class GameObject;

// Everything a frame shows, in drawing order, in world units. Backends only draw it.
struct DrawQuad {
    PictureRef picture;  // null: a plain rectangle of the colour
    Color color{};
    Vec2 center{};
    Vec2 size{};         // world units, before rotation
    float rotation = 0;  // degrees, counter-clockwise
    float fill = 1;      // horizontal fill from the left, 0..1
    // The part of the picture shown, as shares of its width and height from its top left:
    // a background that keeps its shape shows only the part that fits the rectangle.
    Vec2 cropMin{0, 0};
    Vec2 cropMax{1, 1};
    // The share of the size that looks give it while a tween changes them (its own and its
    // parents' look scale: a press, a pop, a panel growing in): a size that passes. A backend
    // may make the picture at the size without it and draw that scaled.
    float lookScale = 1;
    friend bool operator==(const DrawQuad&, const DrawQuad&) = default;
};

struct DrawText {
    std::string text;
    Color color{};
    Vec2 center{};
    Vec2 size{};  // the rectangle to lay the text out in
    float fontSize = 0;  // world units
    float rotation = 0;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // Shrink to fit the rectangle (one line, or its wrap), down to minFontSize at most.
    bool fit = false;
    float minFontSize = 0;  // world units
    // As a quad's: a backend may lay the text out (fit, wrap, render) without it and draw
    // the result scaled.
    float lookScale = 1;
    friend bool operator==(const DrawText&, const DrawText&) = default;
};

struct DrawLine {
    std::vector<Vec2> points;
    float width = 0;
    Color color{};
    friend bool operator==(const DrawLine&, const DrawLine&) = default;
};

struct DrawItem {
    int layer = 0;
    int order = 0;
    std::string object;  // name of the object that drew it, for tests and debugging
    std::variant<DrawQuad, DrawText, DrawLine> shape;
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// No place in a list: past its end.
inline constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

// A picture of earlier items drawn among the list's own, faded and scaled about a centre
// (world units): a closed panel or the screen before a cross-fade. Its items stay the same
// for as long as it shows, so a backend may draw them once and keep the result; `id` names
// that picture. An opaque one is a whole frame as it was shown, over black where nothing
// covered it: a backend may keep it without an alpha channel, which fades far cheaper.
// It draws just before the item at index `before` (a closed panel where the panel itself
// would draw, under what the design puts above it); at or past the end, over every item.
struct DrawOverlay {
    std::uint64_t id = 0;
    std::shared_ptr<const std::vector<DrawItem>> items;
    float alpha = 1;
    float scale = 1;
    Vec2 centre{};
    bool opaque = false;
    std::size_t before = kNoPlace;
    friend bool operator==(const DrawOverlay&, const DrawOverlay&) = default;
};

// Two lists are equal when they draw the same (pictures compare by identity): a frame equal
// to the one shown before need not be drawn again. Overlays draw among the items at their
// places; those with the same place in their order here.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawOverlay> overlays;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Where an object's own picture or text sits in drawing order: sorting layer index, order,
// then its path of sibling indices from the root (hierarchy order). Greater draws later (on top).
// Layer and order come from the nearest canvas (the object's own or an ancestor's) with
// overrideSorting, else from the root-most canvas above the object, else Default / 0.
// A line drawer's line sorts by the line drawer's own layer and order instead.
struct SortKey {
    int layer = 0;
    int order = 0;
    std::vector<std::size_t> path;
    friend auto operator<=>(const SortKey&, const SortKey&) = default;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};
SortKey sortKeyOf(const GameObject& object);

// Walks the active objects depth-first (objects being destroyed, and those whose look fades
// them out, are skipped with their subtree) and emits, per object in component order: a quad per visible image, a text per
// label with a text, a line per line drawer with two points or more. Items are then sorted by
// sorting layer, then order, then hierarchy order (stable, so one object keeps its order).
// Looks apply on the way down: scale and shift to the transform, opacity and brightness to
// every colour below.
DrawList buildDrawList(World& world);
// The same into a list kept from frame to frame: its storage is reused, so a frame of many
// objects allocates (and the allocator returns to the system) nothing.
void buildDrawList(World& world, DrawList& into);
// The same, and where each of `places` (objects shown or hidden) has its place in drawing
// order: `at` gets, for each, the index of the item that would follow its subtree's own
// items (its sorting's, in hierarchy order), or kNoPlace when the walk does not reach it
// (gone, or below a hidden or faded-out parent).
void buildDrawList(World& world, DrawList& into, const std::vector<ObjectId>& places,
                   std::vector<std::size_t>& at);
// Only one object's subtree, drawn as if that object were active (empty when it is gone).
DrawList buildDrawList(World& world, ObjectRef only);

// The items of every hidden object below a shown one (or at the root), each subtree drawn
// as if it were shown: what the screen may show later (a panel that opens), for a backend
// to get ready ahead.
DrawList buildHiddenDrawList(World& world);

// Multiplies an item's opacity by alpha and scales it about centre (world units).
void fadeItem(DrawItem& item, float alpha, Vec2 centre, float scale);

}  // namespace engine
