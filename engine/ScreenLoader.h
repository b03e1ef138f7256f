#pragma once
#include <filesystem>
#include <memory>

#include "engine/Design.h"
#include "engine/Handle.h"

namespace engine {

class World;
class Registry;
class Resources;

// Screen designs: one XML file per screen, assets/screens/NAME.xml.
//
//   <Screen name="MainGamePlay">                     name: optional, must match the file name
//     <SortingLayers>Default ClineP TopMost</SortingLayers>   drawing order; optional, at most
//                                                     once; without it a screen has "Default" only
//     <Templates>                                     optional: objects made on request
//       <Template name="LetterTile">
//         <Object name="BLOCK_" tag="Tile"> ... </Object>      exactly one root object
//       </Template>
//     </Templates>
//     <Object name="Canvas" x="0" y="0" z="0" rotation="0" scale="1" width="1080" height="1920"
//             active="true" tag="Untagged" keep="false">
//       <Canvas/>                                     a component: element name = registered type
//       <Image picture="bg" color="#FFFFFFFF"/>       attributes = single-valued fields
//       <PuzzleController gridHolder="BlocksPAllet" tileTemplate="LetterTile">
//         <List field="gridArray">r0c0 r0c1 r0c2</List>          list field: names split at spaces
//         <List field="appreciationWords">                       or one <Item> per value
//           <Item>Nice Work</Item><Item>Good</Item>
//         </List>
//       </PuzzleController>
//       <Button interactable="true">
//         <OnClick object="GameController" component="PuzzleController" operation="shuffleTiles"/>
//         <OnClick object="Audio" component="SoundEffects" operation="playEffect" argument="Click"/>
//       </Button>
//       <Object name="child"> ... </Object>            children, in drawing and design order
//     </Object>
//   </Screen>
//
// Object attributes, all optional but name: x, y, z (local position), rotation (degrees
// about z), scale (both axes) or scaleX / scaleY, width / height (rectangle size), active,
// tag (default "Untagged"), keep (root objects only: survives screen loads). Defaults are
// the engine's: 0, 0, 0, 0, 1, 100 x 100, true, "Untagged", false.
//
// Values are parsed strictly for their field's kind: numbers, whole numbers, true/false,
// colours "#RRGGBB" or "#RRGGBBAA", texts as written. References name things of the same
// design: an object by its name, which must be unique among the screen's objects, or by its
// path from a root ("Canvas/Grid/r0c0"); inside a template, names are looked up in the copy
// first, then among the screen's objects. A component field names the object carrying the
// component; a template field a template of this screen; pictures (<root>/pictures/NAME.svg
// or .png), text resources, materials and sounds go by resource name. An OnClick argument is
// given only when the operation takes one, in its kind (an object argument is a name).
//
// Everything is checked when the design is read, so that a broken design fails before the
// current screen goes: unknown elements, attributes, component types, fields and operations,
// values that do not parse, names that do not resolve. One DesignError names the file, the
// line and the object: "FILE:LINE: object 'Canvas/Grid/r0c0': Image has no field 'colour'".
class ScreenLoader {
public:
    // Reads and checks a design. Pictures are looked for under the asset root the file sits
    // in (<root>/screens/NAME.xml); text resources are checked when the screen is built.
    static std::shared_ptr<const ScreenDef> read(const std::filesystem::path& file,
                                                 const Registry& registry);
    // The same, resolving pictures and text resources through the world's resources.
    static std::shared_ptr<const ScreenDef> read(const std::filesystem::path& file,
                                                 const Registry& registry, Resources& resources);

    // Sets the screen's sorting layers, makes every object in design order with its transform
    // and components, then assigns fields and binds buttons (so references may point forward),
    // then runs every created hook in design order. Start hooks run at the next frame.
    // A fault (one the read could not see, such as a component field naming an object
    // without that component) throws DesignError and takes away what was made.
    static void build(World& world, const ScreenDef& screen);

    // Makes a copy of a template under parent (null: a root) with the template's own local
    // transform, fields and bindings resolved in the copy first, then among the objects its
    // screen's latest build made; runs the copy's created hooks and returns its root.
    static ObjectRef instantiate(World& world, const TemplateDef& templ, ObjectRef parent);
};

}  // namespace engine
