#pragma once
#include <filesystem>
#include <memory>

#include "engine/Design.h"
#include "engine/Handle.h"

namespace engine {

class World;
class Registry;

// Reads screen designs (assets/screens/NAME.xml) and builds them into a world.
class ScreenLoader {
public:
    // Parses and checks a design against the registry; throws DesignError naming the file
    // and the object on any fault.
    static std::shared_ptr<const ScreenDef> read(const std::filesystem::path& file,
                                                 const Registry& registry);
    // Builds every object, assigns fields, binds buttons, then runs the created hooks in
    // design order.
    static void build(World& world, const ScreenDef& screen);
    static ObjectRef instantiate(World& world, const TemplateDef& templ, ObjectRef parent);
};

}  // namespace engine
