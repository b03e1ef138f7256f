#pragma once
#include <cstdint>
#include <optional>

namespace engine {
class World;
}

namespace app {

// The loop's pace on the performance counter: the time step each frame takes, the floor
// between frames, and the rest the loop may take after a frame that changed nothing (the
// world's clock then moves on by the stretch rested, so timers keep the wall clock's time).
class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // After a stall (a dragged window, a debugger) the game moves on by at most this much.
    static constexpr double kLongestStep = 0.1;

    // Frames never come faster than `floorSeconds`; the clock runs from now.
    void start(double floorSeconds);
    // The step of the frame beginning at `now`: --fixed-dt's, or the time since the last
    // frame (an ordinary frame's after a rest, whose stretch goes to the world), at most
    // kLongestStep.
    double stepSeconds(std::uint64_t now, const std::optional<double>& fixedDt, engine::World& world);
    void frameBegan(std::uint64_t now) { frameStarted_ = now; }
    // Sleeps what is left of the floor since the frame began.
    void keepFloor() const;
    // The clock runs from now: after a wait that is not a rest (the app sent away).
    void restartClock();

    // How long the loop may wait for input after the frame just made; 0: go on at once.
    void setRest(double seconds) { restSeconds_ = seconds; }
    double restSeconds() const { return restSeconds_; }
    // The loop waited (or will) for the rest: the next step counts it as rested.
    void rested() { rested_ = restSeconds_ > 0; }

private:
    std::uint64_t lastCounter_ = 0;   // performance counter the next frame's time runs from
    std::uint64_t frameStarted_ = 0;  // performance counter when the last frame began
    double floor_ = 0;
    double restSeconds_ = 0;
    bool rested_ = false;
};

}  // namespace app
