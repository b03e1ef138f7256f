#include "fuzz/FuzzWorld.h"

#include "engine/EngineTypes.h"
#include "game/GameState.h"
#include "game/GameTypes.h"

namespace fuzzing {

const engine::Registry& FuzzWorld::registry() {
    static const engine::Registry registry = [] {
        engine::Registry r;
        engine::registerEngineTypes(r);
        registerGameTypes(r);
        return r;
    }();
    return registry;
}

FuzzWorld::FuzzWorld(std::filesystem::path assetRoot) : resources_(std::move(assetRoot)) {
    resetGameState();
    engine::Services services;
    services.log = &log;
    services.store = &store;
    services.random = &random;
    services.localClock = &clock;
    services.app = &app;
    services.audio = &audio;
    services.ads = &ads;
    world_ = std::make_unique<engine::World>(registry(), resources_, services);
}

FuzzWorld::~FuzzWorld() {
    world_.reset();
    resetGameState();
}

}  // namespace fuzzing
