#include "engine/ScreenLoader.h"
#include <stdexcept>
// placeholder: replaced by the design reader
namespace engine {
std::shared_ptr<const ScreenDef> ScreenLoader::read(const std::filesystem::path& f, const Registry&) {
    throw std::runtime_error("screen loading not built yet: " + f.string());
}
void ScreenLoader::build(World&, const ScreenDef&) {}
ObjectRef ScreenLoader::instantiate(World&, const TemplateDef&, ObjectRef) { return {}; }
}  // namespace engine
