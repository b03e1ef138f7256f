#pragma once
#include <string>
#include <string_view>

#include "engine/Errors.h"

namespace engine {

// Where in a design something stands, so that every fault names the file, the line and the
// object: "FILE:LINE: object 'Canvas/Grid/r0c0': what is wrong", with "template 'NAME', "
// before the object when it sits inside a template.
struct DesignPlace {
    std::string file;
    int line = 0;              // 0: unknown
    std::string templateName;  // empty: an object of the screen itself
    std::string object;        // path from the root; empty: not inside an object

    std::string message(std::string_view what) const;
    DesignError error(std::string_view what) const { return DesignError(message(what)); }
};

}  // namespace engine
