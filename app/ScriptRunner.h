#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace sdl {
class PointerSink;
}

namespace app {

// What a script asks of the program around the world.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Write this frame to a PNG file once it is drawn.
    virtual void screenshot(const std::string& file) = 0;
    virtual void playSound(const std::string& clipName) = 0;
    virtual void quit() = 0;
    // Gives the window a new size in points (as a player dragging its corner would).
    virtual void resizeWindow(int width, int height) = 0;
    // The reference-pixel point of something the host draws over the world (the ad
    // overlay's buttons), looked up before the world's objects; none when it has no such name.
    virtual std::optional<engine::Vec2> pointOf(const std::string& /*name*/) { return std::nullopt; }
};

// Carries out a script against a world, one step per frame: called before each world step,
// it queues that frame's input. A command starts once its time has come and the command
// before it is done; a tap takes two frames (press, release), a swipe one frame per step.
// Commands joined with "&" start in one frame, and a tap among them is whole in it. Taps and
// swipes use finger 0; down, move and up name theirs. The input goes to the sink, as the
// mouse's does.
class ScriptRunner {
public:
    // Moves between two tiles of a swipe.
    static constexpr int kSwipeStepsPerTile = 4;

    ScriptRunner(Script script, engine::World& world, sdl::PointerSink& input, ScriptHost& host);

    // Throws ScriptError naming the line of a command that cannot be carried out.
    void beforeStep();
    bool finished() const;

private:
    struct SwipeState {
        std::vector<engine::ObjectRef> tiles;
        std::size_t segment = 0;  // moving from tiles[segment] to tiles[segment + 1]
        int step = 0;
        bool released = false;
    };

    // sharesFrame: another command starts in the same frame (joined with "&").
    void start(const ScriptCommand& c, bool sharesFrame);
    bool continueActive();  // true while the active command still runs
    engine::Vec2 screenPointOf(const std::string& name, int line) const;
    engine::Vec2 tilePoint(const engine::ObjectRef& tile, int line) const;
    // The tiles a swipe spells the letters on (see engine::spellOnTiles), among those on show.
    std::vector<engine::ObjectRef> findTiles(const std::string& letters, int line) const;

    Script script_;
    engine::World& world_;
    sdl::PointerSink& input_;
    ScriptHost& host_;
    std::size_t next_ = 0;
    double notBefore_ = 0;  // set by wait
    enum class Active { None, TapRelease, Swipe } active_ = Active::None;
    int activeLine_ = 0;
    SwipeState swipe_;
    bool quit_ = false;
};

}  // namespace app
