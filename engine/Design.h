#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DesignIndex.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

// The in-memory form of a screen design, as read from XML (format: ScreenLoader.h).
// Every element remembers its line so that a fault found while building still names it.

struct FieldDef {
    std::string name;
    std::vector<std::string> values;  // one for a single field, any number for a list
    int line = 0;
};

struct BindingDef {
    std::string object;     // object name or path in the design
    std::string component;  // component type on it
    std::string operation;
    std::string argument;
    bool hasArgument = false;
    int line = 0;
};

struct ComponentDef {
    std::string type;
    std::vector<FieldDef> fields;
    std::vector<BindingDef> onClick;  // buttons only
    int line = 0;
};

struct ObjectDef {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool keep = false;
    Vec3 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 size{100, 100};
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    int line = 0;
};

// Visits a tree of design objects depth first, parents before children: the one design
// order that reading, indexing and building share.
void forEachObjectDef(const ObjectDef& root,
                      const std::function<void(const ObjectDef&, const std::string& path)>& visit);

struct ScreenDef;

struct TemplateDef {
    std::string name;
    ObjectDef root;
    DesignIndex index;  // the copy's own names, looked up before the screen's
    std::string file;
    int line = 0;
    // The design it came from. Safe: a TemplateRef shares ownership of the whole screen.
    const ScreenDef* screen = nullptr;
};

// Owned through a shared_ptr (ScreenLoader::read): template references share that ownership,
// so a template outlives the loaded design as long as some field still holds it.
struct ScreenDef : std::enable_shared_from_this<ScreenDef> {
    ScreenDef() = default;
    ScreenDef(const ScreenDef&) = delete;  // templates point back at their screen
    ScreenDef& operator=(const ScreenDef&) = delete;

    std::string name;
    std::string file;
    bool hasSortingLayers = false;
    std::vector<std::string> sortingLayers;
    std::vector<ObjectDef> objects;
    DesignIndex index;
    std::map<std::string, TemplateDef, std::less<>> templates;

    // The objects the latest build made, in design order (index order), so that a template
    // copy made later can still find the screen's objects by their design names.
    mutable std::vector<ObjectRef> built;

    // Null when the screen has no such template or is not owned by a shared_ptr.
    std::shared_ptr<const TemplateDef> templateRef(std::string_view templateName) const;
};

}  // namespace engine
