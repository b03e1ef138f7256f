#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/World.h"

namespace app {

void FramePacer::start(double floorSeconds) {
    floor_ = floorSeconds;
    lastCounter_ = SDL_GetPerformanceCounter();
    frameStarted_ = lastCounter_;
}

double FramePacer::stepSeconds(std::uint64_t now, const std::optional<double>& fixedDt, engine::World& world) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double dt = static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    if (fixedDt) dt = *fixedDt;
    if (rested_ && !fixedDt && dt > kFrameSeconds) {
        // The world rested meanwhile: its clock keeps the wall clock's time (timers fall due
        // when they should), and the frame itself is an ordinary one.
        world.passIdleTime(dt - kFrameSeconds);
        dt = kFrameSeconds;
    }
    rested_ = false;
    return std::clamp(dt, 0.0, kLongestStep);
}

void FramePacer::keepFloor() const {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStarted_) / frequency;
    if (spent < floor_) SDL_Delay(static_cast<Uint32>((floor_ - spent) * 1000.0));
}

void FramePacer::restartClock() { lastCounter_ = SDL_GetPerformanceCounter(); }

}  // namespace app
