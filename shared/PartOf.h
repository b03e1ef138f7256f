#pragma once
#include <string_view>

#include "engine/GameObject.h"

namespace shared {

// A component a design object must carry, for every screen's look-ups: a missing one is an
// error naming the part (`what`), never a crash.
template <class T>
T& partOf(const engine::GameObject& object, std::string_view what) {
    return object.requireComponent<T>(what);
}

}  // namespace shared
