/*
 * Builds the game world on the headless services and drives it frame by frame from test code. The
 * input helpers queue one event and then go through step, so the game has had a frame to react
 * when they return. Helpers that take an object name first turn it into a screen point through the
 * camera.
 */
#include "tests/support/HeadlessWorld.h"

#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Input.h"

namespace testing_support {

HeadlessWorld::HeadlessWorld(std::filesystem::path assetRoot,
                             const game::GameWorld::ExtraTypes& extraTypes, const Swaps& swaps)
    : resources_(std::move(assetRoot)) {
    // Swaps must come first, because bundle() hands the services to the world on the next line.
    if (swaps) swaps(*this);
    game_ = std::make_unique<game::GameWorld>(resources_, bundle(), extraTypes);
}

void HeadlessWorld::load(const std::string& screen) {
    world().loadScreenNow(screen);
    // A failed load is recognised by the current screen's name; the last log line, or "?" with an
    // empty log, serves as the reason.
    if (world().currentScreen() != screen)
        throw std::runtime_error("screen " + screen + " did not load: " +
                                 (log.lines().empty() ? std::string("?") : log.lines().back()));
    step();
}

void HeadlessWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // Ad events reach the game as in the app: once a frame, inside the error boundary.
        world().guard("ad network", [&] { adNetwork().poll(world().time()); });
        world().step(dt);
    }
}

void HeadlessWorld::stepSeconds(float seconds, float dt) {
    // Adding a half rounds to the nearest frame count, so a quotient such as 59.9999 gives 60
    // frames instead of 59.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    step(frames, dt);
}

engine::Vec2 HeadlessWorld::screenPointOf(const std::string& objectName) {
    engine::ObjectRef o = world().find(objectName);
    if (!o) throw std::runtime_error("no active object named " + objectName);
    return world().camera().worldToScreen(o->position());
}

void HeadlessWorld::pressAt(engine::Vec2 screen, int finger) {
    world().input().pointerDown(finger, screen);
    step();
}

void HeadlessWorld::dragAt(engine::Vec2 screen, int finger) {
    world().input().pointerMove(finger, screen);
    step();
}

void HeadlessWorld::press(const std::string& objectName, int finger) {
    pressAt(screenPointOf(objectName), finger);
}

void HeadlessWorld::dragTo(const std::string& objectName, int finger) {
    dragAt(screenPointOf(objectName), finger);
}

void HeadlessWorld::release(int finger) {
    world().input().pointerUp(finger);
    step();
}

void HeadlessWorld::tap(const std::string& objectName) {
    press(objectName);
    release();
}

void HeadlessWorld::back() {
    world().input().backKey();
    step();
}

}  // namespace testing_support
