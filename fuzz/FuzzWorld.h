#pragma once
#include <filesystem>
#include <memory>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/NoAdNetwork.h"
#include "platform/Random.h"

namespace fuzzing {

// A game world with headless services for the fuzzing entries: the game's registry, an
// in-memory store, a quiet log. Constructing and destroying one resets the game's
// class-level state, so one input cannot leak into the next.
class FuzzWorld {
public:
    explicit FuzzWorld(std::filesystem::path assetRoot);
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    engine::World& world() { return *world_; }
    engine::Resources& resources() { return resources_; }
    // The game's registry, built once for the whole run.
    static const engine::Registry& registry();

    platform::CapturingLog log;
    platform::MemoryStore store;
    platform::Random random{1};
    platform::ManualLocalClock clock;
    platform::HeadlessAppServices app;
    platform::RecordingAudioOutput audio;
    platform::NoAdNetwork ads;

private:
    engine::Resources resources_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace fuzzing
