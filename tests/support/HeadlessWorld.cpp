#include "tests/support/HeadlessWorld.h"

#include <stdexcept>

#include "engine/Camera.h"
#include "engine/EngineTypes.h"
#include "engine/Input.h"
#include "game/GameState.h"
#include "game/GameTypes.h"

namespace testing_support {

HeadlessWorld::HeadlessWorld(std::filesystem::path assetRoot,
                             const std::function<void(engine::Registry&)>& extraTypes)
    : resources_(std::move(assetRoot)) {
    resetGameState();
    engine::registerEngineTypes(registry_);
    registerGameTypes(registry_);
    if (extraTypes) extraTypes(registry_);
    engine::Services services;
    services.log = &log;
    services.store = &store;
    services.random = &random;
    services.localClock = &clock;
    services.app = &app;
    services.audio = &audio;
    services.ads = &ads;
    world_ = std::make_unique<engine::World>(registry_, resources_, services);
}

HeadlessWorld::~HeadlessWorld() {
    world_.reset();
    resetGameState();
}

void HeadlessWorld::load(const std::string& screen) {
    world_->loadScreenNow(screen);
    if (world_->currentScreen() != screen)
        throw std::runtime_error("screen " + screen + " did not load: " +
                                 (log.lines().empty() ? std::string("?") : log.lines().back()));
    step();
}

void HeadlessWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // Ad events reach the game as in the app: once a frame, inside the error boundary.
        world_->guard("ad network", [&] { ads.poll(world_->time()); });
        world_->step(dt);
    }
}

void HeadlessWorld::stepSeconds(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    step(frames, dt);
}

engine::Vec2 HeadlessWorld::screenPointOf(const std::string& objectName) {
    engine::ObjectRef o = world_->find(objectName);
    if (!o) throw std::runtime_error("no active object named " + objectName);
    return world_->camera().worldToScreen(o->position());
}

void HeadlessWorld::pressAt(engine::Vec2 screen, int finger) {
    world_->input().pointerDown(finger, screen);
    step();
}

void HeadlessWorld::dragAt(engine::Vec2 screen, int finger) {
    world_->input().pointerMove(finger, screen);
    step();
}

void HeadlessWorld::press(const std::string& objectName, int finger) {
    pressAt(screenPointOf(objectName), finger);
}

void HeadlessWorld::dragTo(const std::string& objectName, int finger) {
    dragAt(screenPointOf(objectName), finger);
}

void HeadlessWorld::release(int finger) {
    world_->input().pointerUp(finger);
    step();
}

void HeadlessWorld::tap(const std::string& objectName) {
    press(objectName);
    release();
}

void HeadlessWorld::back() {
    world_->input().backKey();
    step();
}

}  // namespace testing_support
