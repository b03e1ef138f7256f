#include "engine/ScreenLoader.h"

#include "engine/DesignBuilder.h"
#include "engine/DesignChecker.h"
#include "engine/DesignReader.h"
#include "engine/Errors.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

std::shared_ptr<const ScreenDef> ScreenLoader::read(const std::filesystem::path& file,
                                                    const Registry& registry) {
    // Pictures come only from files, so the asset root the design sits in is enough for them;
    // text resources may also be set up in code and wait for the build.
    Resources pictures(file.parent_path().parent_path());
    auto screen = readDesignFile(file, registry);
    checkDesign(*screen, registry, pictures, /*checkTexts=*/false);
    return screen;
}

std::shared_ptr<const ScreenDef> ScreenLoader::read(const std::filesystem::path& file,
                                                    const Registry& registry, Resources& resources) {
    auto screen = readDesignFile(file, registry);
    checkDesign(*screen, registry, resources, /*checkTexts=*/true);
    return screen;
}

void ScreenLoader::build(World& world, const ScreenDef& screen) {
    DesignBuilder(world, screen).buildScreen();
}

ObjectRef ScreenLoader::instantiate(World& world, const TemplateDef& templ, ObjectRef parent) {
    if (templ.screen == nullptr)
        throw DesignError(templ.file + ": template '" + templ.name + "' has no screen design");
    // Created hooks of the copy may drop the last reference to the design: hold it meanwhile.
    const std::shared_ptr<const ScreenDef> keep = templ.screen->weak_from_this().lock();
    return DesignBuilder(world, *templ.screen).buildCopy(templ, parent);
}

}  // namespace engine
