#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The in-memory form of a screen design, as read from XML.
struct FieldDef {
    std::string name;
    std::vector<std::string> values;
};

struct BindingDef {
    std::string object;     // object name in the design
    std::string component;  // component type on it
    std::string operation;
    std::string argument;   // empty: none
    bool hasArgument = false;
};

struct ComponentDef {
    std::string type;
    std::vector<FieldDef> fields;
    std::vector<BindingDef> onClick;  // buttons only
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
};

struct ScreenDef;

struct TemplateDef {
    std::string name;
    ObjectDef root;
    const ScreenDef* screen = nullptr;  // the design it came from, for names in messages
    std::string file;
};

struct ScreenDef {
    std::string name;
    std::string file;
    std::vector<std::string> sortingLayers;
    std::vector<ObjectDef> objects;
    std::map<std::string, std::shared_ptr<TemplateDef>> templates;
};

}  // namespace engine
