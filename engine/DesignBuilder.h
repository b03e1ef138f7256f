#pragma once
#include <string>
#include <vector>

#include "engine/Design.h"
#include "engine/DesignPlace.h"
#include "engine/Handle.h"

namespace engine {

class World;
class Resolver;

// Makes screen objects from design objects: all of a screen at a load, or one template copy.
// Objects with their transforms and components come first, then fields and button bindings
// (so that references may point forward), then every created hook in design order.
// A fault throws DesignError after taking away what was made so far.
class DesignBuilder {
public:
    DesignBuilder(World& world, const ScreenDef& screen);

    void buildScreen();
    ObjectRef buildCopy(const TemplateDef& templ, ObjectRef parent);

private:
    struct Made {
        ObjectRef object;
        const ObjectDef* def = nullptr;
        std::string path;
        std::vector<ComponentRef> components;  // one per ComponentDef, same order
    };

    void create(const ObjectDef& def, ObjectRef parent, const std::string& path,
                const std::string& templ, std::vector<Made>& made);
    void wire(const std::vector<Made>& made, Resolver& resolver, const std::string& templ);
    void bind(const Made& m, const ComponentDef& def, Component& button, Resolver& resolver,
              const DesignPlace& at);
    void runCreated(const std::vector<Made>& made);
    void discard(const std::vector<Made>& made);

    World& world_;
    const ScreenDef& screen_;
};

}  // namespace engine
