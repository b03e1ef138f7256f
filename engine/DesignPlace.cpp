#include "engine/DesignPlace.h"

namespace engine {

std::string DesignPlace::message(std::string_view what) const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!templateName.empty()) out += "template '" + templateName + (object.empty() ? "': " : "', ");
    if (!object.empty()) out += "object '" + object + "': ";
    out += what;
    return out;
}

}  // namespace engine
