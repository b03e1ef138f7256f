#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ads/AdPlacements.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "platform/Log.h"

// What the three ad wrappers share: they reach the log, the network and the error boundary
// through the world of their host object, the ad service's own object.
namespace ads {

// An identifier that leaves its format without ads.
inline bool isUnset(std::string_view id) { return id.empty() || id == kPlacementNotSet; }

// The network of the host's world; null before the host is set or without a network.
inline platform::AdNetwork* networkOf(const engine::ObjectRef& host) {
    engine::World* world = host.world();
    return world != nullptr ? world->services().ads : nullptr;
}

inline void logTo(const engine::ObjectRef& host, std::string_view line) {
    if (engine::World* world = host.world()) world->log().write(line);
}

// The host as the network knows it: its object name.
inline std::string hostText(const engine::ObjectRef& host) {
    const engine::GameObject* object = host.tryGet();
    return object != nullptr ? object->name() : std::string("(no host)");
}

// Runs a caller's callback from inside an ad event. An error in it is logged under `where`
// and the wrapper's own bookkeeping (the next load) still follows.
inline void callGuarded(const engine::ObjectRef& host, std::string_view where,
                        const std::function<void()>& callback) {
    if (!callback) return;
    if (engine::World* world = host.world())
        world->guard(where, callback);
    else
        callback();
}

}  // namespace ads
