/*
 * Plays a script against the running game, turning its commands into pointer input and calls on
 * the host. Each beforeStep() call does one frame's work: it carries on a tap or swipe under way,
 * and only when there is none does it look at the next command, check its time and start it with
 * those joined to it. What spans frames is kept in next_, active_, swipe_ and notBefore_.
 */
#include "app/ScriptRunner.h"

#include <exception>

#include "engine/Camera.h"
#include "engine/LetterTiles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "sdl/PointerSink.h"

namespace app {

namespace {
// The same finger that down, move and up use when the script names none.
constexpr int kFinger = 0;
// Frame times add up in floating point: a command due at 1.5 s must not wait a frame more.
constexpr double kTimeSlack = 1e-6;

}  // namespace

ScriptRunner::ScriptRunner(Script script, engine::World& world, sdl::PointerSink& input,
                           ScriptHost& host)
    : script_(std::move(script)), world_(world), input_(input), host_(host) {}

// next_ passes a command as it starts, so a closing tap or swipe counts as unfinished until its
// release has cleared active_.
bool ScriptRunner::finished() const {
    return quit_ || (next_ >= script_.commands().size() && active_ == Active::None);
}

// The host's answer wins over an object of the same name in the world.
engine::Vec2 ScriptRunner::screenPointOf(const std::string& name, int line) const {
    if (const auto p = host_.pointOf(name)) return *p;
    const engine::ObjectRef o = world_.find(name);
    if (!o) throw ScriptError(line, "no active object named '" + name + "'");
    return world_.camera().worldToScreen(o->position());
}

// Worked out anew on each call, so a swipe follows tiles that move while it runs.
engine::Vec2 ScriptRunner::tilePoint(const engine::ObjectRef& tile, int line) const {
    const engine::GameObject* o = tile.tryGet();
    if (o == nullptr) throw ScriptError(line, "a tile of the swipe is gone");
    const auto* area = o->getComponent<engine::CircleArea>();
    const engine::Vec2 c = area != nullptr ? area->worldCenter() : o->position().xy();
    return world_.camera().worldToScreen({c.x, c.y, 0});
}

std::vector<engine::ObjectRef> ScriptRunner::findTiles(const std::string& letters, int line) const {
    const engine::TileSpelling spelling = engine::spellOnTiles(engine::tilesOnShow(world_), letters);
    if (!spelling.spelled()) {
        std::string shown;
        for (const std::string& letter : spelling.letters) shown += (shown.empty() ? "" : " ") + letter;
        throw ScriptError(line, "no unused tile shows the letter '" + spelling.missing + "' (tiles: " +
                                    (shown.empty() ? std::string("none") : shown) + ")");
    }
    // Keeps tiles.front() in start() valid, which needs at least one tile.
    if (spelling.path.empty()) throw ScriptError(line, "swipe needs letters");
    return spelling.path;
}

void ScriptRunner::start(const ScriptCommand& c, bool sharesFrame) {
    sdl::PointerSink& input = input_;
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Down: input.pointerDown(c.finger, c.point); break;
        case K::Move: input.pointerMove(c.finger, c.point); break;
        case K::Up: input.pointerUp(c.finger); break;
        case K::Back: input.backKey(); break;
        case K::Tap:
            input.pointerDown(kFinger, screenPointOf(c.text, c.line));
            // A tap that shares its frame is whole in it, as quick taps queued before one
            // frame are.
            if (sharesFrame) {
                input.pointerUp(kFinger);
            } else {
                // The release is left to the next beforeStep(), so the finger stays down for a
                // frame.
                active_ = Active::TapRelease;
            }
            break;
        case K::Swipe:
            // The tiles are looked up before the finger goes down, so a word that cannot be
            // spelled throws without leaving a touch behind.
            swipe_ = SwipeState{findTiles(c.text, c.line)};
            input.pointerDown(kFinger, tilePoint(swipe_.tiles.front(), c.line));
            active_ = Active::Swipe;
            break;
        // Holds back later frames only: started at 3 s, "wait 2" sets 5 s, but commands joined to
        // it with & still run now.
        case K::Wait: notBefore_ = world_.time() + c.seconds; break;
        case K::Shot: host_.screenshot(c.text); break;
        case K::Sound: host_.playSound(c.text); break;
        case K::Resize: host_.resizeWindow(c.width, c.height); break;
        case K::Quit:
            quit_ = true;
            host_.quit();
            break;
    }
    activeLine_ = c.line;
}

bool ScriptRunner::continueActive() {
    sdl::PointerSink& input = input_;
    if (active_ == Active::TapRelease) {
        input.pointerUp(kFinger);
        active_ = Active::None;
        return true;
    }
    if (active_ == Active::Swipe) {
        SwipeState& s = swipe_;
        // The finger already rests on the last tile, and the release gets a call of its own. A
        // swipe of one letter comes here on its first call.
        if (s.segment + 1 >= s.tiles.size()) {
            input.pointerUp(kFinger);
            active_ = Active::None;
            return true;
        }
        // Counted up before the move, so f ends at exactly 1, on the next tile. Three tiles take
        // two segments, which is 2 * kSwipeStepsPerTile moves between press and release.
        ++s.step;
        const engine::Vec2 a = tilePoint(s.tiles[s.segment], activeLine_);
        const engine::Vec2 b = tilePoint(s.tiles[s.segment + 1], activeLine_);
        const float f = static_cast<float>(s.step) / static_cast<float>(kSwipeStepsPerTile);
        input.pointerMove(kFinger, a + (b - a) * f);
        if (s.step >= kSwipeStepsPerTile) {
            s.step = 0;
            ++s.segment;
        }
        return true;
    }
    return false;
}

void ScriptRunner::beforeStep() {
    if (quit_) return;
    // A call that moves or releases the finger starts nothing new, so the next press falls in a
    // later frame.
    if (continueActive()) return;
    if (next_ >= script_.commands().size()) return;
    const ScriptCommand& c = script_.commands().at(next_);
    const double now = world_.time();
    // Both limits must have passed: with notBefore_ at 5, a command timed at 4 starts at 5.
    if (now + kTimeSlack < notBefore_) return;
    if (c.at && now + kTimeSlack < *c.at) return;
    // The command and every one joined to it with "&" start in this frame.
    const auto& commands = script_.commands();
    const auto joined = [&](std::size_t i) { return i < commands.size() && commands[i].sameFrame; };
    bool first = true;
    // Only the first command's time is checked; the joined ones follow at once, unless a quit
    // among them ends the run.
    while (next_ < commands.size() && (first || commands[next_].sameFrame) && !quit_) {
        const ScriptCommand& command = commands[next_];
        ++next_;
        try {
            // next_ already points at the following command, so joined(next_) tells the first one
            // whether another shares its frame.
            start(command, !first || joined(next_));
        } catch (const ScriptError&) {
            // Already names its line; wrapping it again would add a second prefix.
            throw;
        } catch (const std::exception& e) {
            throw ScriptError(command.line, e.what());
        }
        first = false;
    }
}

}  // namespace app
