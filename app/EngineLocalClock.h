#pragma once
#include <functional>

#include "platform/LocalClock.h"

namespace app {

// The local date and time of an automation run: it starts at a given moment and moves on
// with the game's clock, so a scripted run sees the same dates on every machine.
class EngineLocalClock final : public platform::LocalClock {
public:
    EngineLocalClock(platform::DateTime start, std::function<double()> secondsSinceStart)
        : start_(start), seconds_(std::move(secondsSinceStart)) {}

    platform::DateTime now() const override;

private:
    platform::DateTime start_;
    std::function<double()> seconds_;
};

}  // namespace app
