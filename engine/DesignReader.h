#pragma once
#include <filesystem>
#include <memory>

#include "engine/Design.h"

namespace engine {

class Registry;

// Parses a screen design file into a ScreenDef and checks its form: the known elements and
// attributes, registered component types, field names and the list/single form of each field,
// the object's own values (transform, active, keep). Values of fields and references are
// checked afterwards by checkDesign. Throws DesignError.
std::shared_ptr<ScreenDef> readDesignFile(const std::filesystem::path& file,
                                          const Registry& registry);

}  // namespace engine
