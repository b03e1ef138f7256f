#include "engine/DesignPlace.h"

namespace engine {

std::string DesignPlace::message(std::string_view what) const {
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on chains of temporary strings here.
    std::string out = file;
    if (line > 0) {
        out += ':';
        out += std::to_string(line);
    }
    out += ": ";
    if (!templateName.empty()) {
        out += "template '";
        out += templateName;
        out += object.empty() ? "': " : "', ";
    }
    if (!object.empty()) {
        out += "object '";
        out += object;
        out += "': ";
    }
    out += what;
    return out;
}

}  // namespace engine
