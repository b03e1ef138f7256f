#pragma once
#include "engine/World.h"
#include "platform/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SimulatedAdNetwork.h"

namespace game {

// The services of a world without a window, each a headless backend by default: a log
// that keeps its lines, an in-memory store, random numbers seeded with 1, a hand-set local
// clock, app services and audio that record what they are asked, and the simulated ad
// network (the game asks it for ads only when app.platformId is Android).
//
// Before a world is built from bundle(), the store, clock, random numbers, ad network and
// audio can each be swapped for an object of the caller's (a store that keeps a copy at
// every save, a misbehaving network), and the audio for none. The members below stay the
// defaults: after a swap, the world uses the caller's object instead.
class HeadlessServices {
public:
    HeadlessServices() = default;
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    platform::CapturingLog log;
    platform::MemoryStore store;
    platform::Random random{1};
    platform::ManualLocalClock clock;
    platform::HeadlessAppServices app;
    platform::RecordingAudioOutput audio;
    platform::SimulatedAdNetwork ads;

    void useStore(platform::Store& other) { store_ = &other; }
    void useClock(platform::LocalClock& other) { clock_ = &other; }
    void useRandom(platform::Random& other) { random_ = &other; }
    void useAds(platform::AdNetwork& other) { ads_ = &other; }
    // nullptr: a world without audio output.
    void useAudio(platform::AudioOutput* other) { audio_ = other; }

    // The network in use, which the host polls once a frame.
    platform::AdNetwork& adNetwork() const { return *ads_; }
    engine::Services bundle();

private:
    platform::Store* store_ = &store;
    platform::LocalClock* clock_ = &clock;
    platform::Random* random_ = &random;
    platform::AdNetwork* ads_ = &ads;
    platform::AudioOutput* audio_ = &audio;
};

}  // namespace game
