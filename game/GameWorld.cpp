/*
 * Builds a world on a registry of component types. Without extra types, worlds share one registry,
 * filled on first use and constant afterwards; with them, a world fills a registry of its own, so
 * the additions do not reach the shared one.
 */
#include "game/GameWorld.h"

#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

namespace game {

namespace {
void registerEveryType(engine::Registry& r) {
    engine::registerEngineTypes(r);
    registerGameTypes(r);
}
}  // namespace

const engine::Registry& GameWorld::gameRegistry() {
    static const engine::Registry registry = [] {
        engine::Registry r;
        registerEveryType(r);
        return r;
    }();
    return registry;
}

GameWorld::GameWorld(engine::Resources& resources, const engine::Services& services,
                     const ExtraTypes& extraTypes) {
    if (extraTypes) {
        ownRegistry_ = std::make_unique<engine::Registry>();
        registerEveryType(*ownRegistry_);
        extraTypes(*ownRegistry_);
        // The world is destroyed before this registry, since world_ is declared after
        // ownRegistry_.
        registry_ = ownRegistry_.get();
    } else {
        registry_ = &gameRegistry();
    }
    world_ = std::make_unique<engine::World>(*registry_, resources, services);
}

GameWorld::~GameWorld() = default;

}  // namespace game
