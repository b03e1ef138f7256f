/*
 * Binds the names used in screen designs to engine component classes and their members. The
 * registration function fills the registry it is given with one chained entry per component,
 * holding member pointers for fields and member functions for operations. The trait
 * specialisations ahead of it let enum values be written as text, passing each word to that type's
 * parser. They must stay ahead of it, because the language requires a specialisation to be
 * declared before the first use that would instantiate it.
 */
#include "engine/EngineTypes.h"

#include "engine/AudioSource.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Upright.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace detail {
// Text alignment is written as a word in designs: "left", "center" or "right".
template <>
struct FieldTraits<TextAlign> {
    static constexpr FieldKind kind = FieldKind::Text;
    static TextAlign from(const std::string& v, Resolver&) { return parseTextAlign(v); }
};
// The kind is Text although the value is an enum: the design supplies a string and from() converts
// it. The resolver goes unused, since a word refers to no other object.
template <>
struct FieldTraits<ScreenEdge> {
    static constexpr FieldKind kind = FieldKind::Text;
    static ScreenEdge from(const std::string& v, Resolver&) { return parseScreenEdge(v); }
};
template <>
struct FieldTraits<FillKeep> {
    static constexpr FieldKind kind = FieldKind::Text;
    static FillKeep from(const std::string& v, Resolver&) { return parseFillKeep(v); }
};
}  // namespace detail

// The quoted names are independent of the C++ identifiers: a member can be renamed without
// touching designs, while changing a string breaks designs that use it.
void registerEngineTypes(Registry& r) {
    r.add<CircleArea>("CircleArea")
        .field("radius", &CircleArea::radius)
        .field("offsetX", &CircleArea::offsetX)
        .field("offsetY", &CircleArea::offsetY)
        .field("enabled", &CircleArea::enabled)
        .field("pointer", &CircleArea::pointer);
    // The one component here whose registered name differs from its class name, so designs must
    // say Text, not TextLabel.
    r.add<TextLabel>("Text")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align)
        .field("wrap", &TextLabel::wrap)
        .field("fit", &TextLabel::fit)
        .field("minFontSize", &TextLabel::minFontSize);
    // setNativeSize is a member function, so it is registered with op and not as a field.
    r.add<Image>("Image")
        .field("picture", &Image::picture)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("visible", &Image::visible)
        .op("setNativeSize", &Image::setNativeSize);
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("pressFeedback", &Button::pressFeedback)
        .field("pressedScale", &Button::pressedScale)
        .field("pressedShade", &Button::pressedShade)
        .field("minHitSize", &Button::minHitSize)
        .field("pressedLook", &Button::pressedLook);
    r.add<Canvas>("Canvas")
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder);
    r.add<GridLayout>("GridLayout")
        .field("cellWidth", &GridLayout::cellWidth)
        .field("cellHeight", &GridLayout::cellHeight)
        .field("spacingX", &GridLayout::spacingX)
        .field("spacingY", &GridLayout::spacingY)
        .field("paddingLeft", &GridLayout::paddingLeft)
        .field("paddingTop", &GridLayout::paddingTop)
        .field("columns", &GridLayout::columns)
        .op("layout", &GridLayout::layout);
    r.add<LineDrawer>("LineDrawer")
        .field("material", &LineDrawer::material)
        .field("sortingLayer", &LineDrawer::sortingLayer)
        .field("sortingOrder", &LineDrawer::sortingOrder)
        .field("width", &LineDrawer::width);
    // Registered without fields, so this entry offers designs the component's name but no values
    // to set.
    r.add<AudioSource>("AudioSource");
    r.add<PanelMotion>("PanelMotion")
        .field("seconds", &PanelMotion::seconds)
        .field("fromScale", &PanelMotion::fromScale)
        .field("card", &PanelMotion::card);
    r.add<Upright>("Upright");
    r.add<ScreenAnchor>("ScreenAnchor")
        .field("edge", &ScreenAnchor::edge)
        .field("keep", &ScreenAnchor::keep)
        .field("insetRoom", &ScreenAnchor::insetRoom);
}

}  // namespace engine
