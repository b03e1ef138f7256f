// Carrying out automation scripts against a world: timing, taps, swipes over letter tiles,
// the host's part (shots, sounds, quit, overlay points) and commands that cannot be done.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/ui/TextLabel.h"
#include "sdl/PointerSink.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace {

using app::Script;
using app::ScriptError;
using app::ScriptRunner;
using engine::Vec2;

// Writes down what the script does with the finger, in reference pixels.
class RecordingSink final : public sdl::PointerSink {
public:
    void pointerDown(int f, Vec2 p) override { add("down " + std::to_string(f), p); }
    void pointerMove(int f, Vec2 p) override { add("move " + std::to_string(f), p); }
    // A release carries no position, so the event gets a zero point; tests look at its text only.
    void pointerUp(int f) override { events.push_back({"up " + std::to_string(f), {}}); }
    void backKey() override { events.push_back({"back", {}}); }
    struct Event {
        std::string what;
        Vec2 at;
    };
    std::vector<Event> events;

private:
    void add(std::string what, Vec2 p) { events.push_back({std::move(what), p}); }
};

// Plays the program around the script and notes each call as one line of text, so that a test can
// compare the whole sequence at once.
class Host final : public app::ScriptHost {
public:
    void screenshot(const std::string& f) override { calls.push_back("shot " + f); }
    void playSound(const std::string& c) override {
        // The one sound that fails, with a plain runtime_error that knows nothing of scripts. It
        // lets a test check that the runner reports it as a ScriptError with the line of the
        // command.
        if (c == "missing") throw std::runtime_error("no sound named 'missing'");
        calls.push_back("sound " + c);
    }
    void quit() override { calls.push_back("quit"); }
    void resizeWindow(int w, int h) override { calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    std::optional<Vec2> pointOf(const std::string& name) override {
        // The only name the host places itself. For any other it answers nullopt, and the runner
        // has to find the object in the world.
        if (name == "AdClose") return Vec2{975, 105};
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

class ScriptRun : public ::testing::Test {
protected:
    // A tile at a world point showing a letter: its own label, or its first child's.
    engine::ObjectRef tile(const std::string& name, Vec2 at, const std::string& letter,
                           bool ownLabel = false) {
        engine::ObjectRef o = testing_support::letterTile(hw.world(), name, letter, ownLabel);
        o->setLocalPosition({at.x, at.y, 0});
        return o;
    }

    // Starts a new runner on the same world, sink and host: events and calls of an earlier run
    // stay unless the test clears them, and the world's clock goes on. The script acts before each
    // step, so its input is there when the world steps.
    void run(const std::string& text, int frames) {
        runner.emplace(Script::parse(text), hw.world(), sink, host);
        for (int i = 0; i < frames; ++i) {
            runner->beforeStep();
            hw.step();
        }
    }

    std::vector<std::string> what() const {
        std::vector<std::string> out;
        for (const auto& e : sink.events) out.push_back(e.what);
        return out;
    }

    testing_support::HeadlessWorld hw;
    RecordingSink sink;
    Host host;
    // Declared last and so destroyed first, while the world, the sink and the host it was given
    // still exist.
    std::optional<ScriptRunner> runner;
};

// World (x, y) to reference pixels with the camera of a 1080 x 1920 screen.
Vec2 screen(float x, float y) { return {540 + x * 192, 960 - y * 192}; }

TEST_F(ScriptRun, TapPressesAtTheObjectAndReleasesOnTheNextFrame) {
    engine::ObjectRef b = hw.world().createObject("Shuffle");
    b->setLocalPosition({1, -2, 0});
    // One frame for the press, one for the release, and a third to show that nothing follows.
    run("tap Shuffle", 3);
    ASSERT_EQ(what(), (std::vector<std::string>{"down 0", "up 0"}));
    // World (1, -2) is (540 + 192, 960 + 384) = (732, 1344) in reference pixels; y turns over
    // because the screen counts downwards.
    EXPECT_EQ(sink.events[0].at, screen(1, -2));
    EXPECT_TRUE(runner->finished());
}

TEST_F(ScriptRun, CommandsWaitForTheirTimeAndForTheCommandBefore) {
    hw.world().createObject("B");
    // 60 frames a second: the clock reads k/60 s before step k (counted from 0).
    run("0.5 back\n"
        "tap B\n"
        "back\n",
        30);
    // Thirty frames end with the clock at 29/60 s, about 0.483, before the 0.5 s of the first
    // command. The two commands without a time must wait behind it too.
    EXPECT_TRUE(sink.events.empty()) << "nothing before 0.5 s";
    runner->beforeStep();  // step 30: the clock reads 0.5 s
    hw.step();
    EXPECT_EQ(what(), (std::vector<std::string>{"back"}));
    // Three frames are enough for the rest: the tap needs two, and the last back may come only
    // after its release.
    for (int i = 0; i < 3; ++i) {
        runner->beforeStep();
        hw.step();
    }
    EXPECT_EQ(what(), (std::vector<std::string>{"back", "down 0", "up 0", "back"}));
}

TEST_F(ScriptRun, WaitHoldsBackTheCommandsAfterIt) {
    // The wait begins at 0 s, and the last of the 60 frames reads 59/60 s, just short of its end.
    run("wait 1\nback", 60);
    EXPECT_TRUE(sink.events.empty());
    // A new run on the same world, which is 1 s on by now.
    run("wait 0.1\nback", 8);
    EXPECT_EQ(what(), (std::vector<std::string>{"back"}));
}

TEST_F(ScriptRun, DownMoveUpUseTheGivenPoints) {
    // One frame for each command: lines without a time and without & are not run together.
    run("down 10 20\nmove 30 40\nup", 3);
    ASSERT_EQ(what(), (std::vector<std::string>{"down 0", "move 0", "up 0"}));
    EXPECT_EQ(sink.events[0].at, (Vec2{10, 20}));
    EXPECT_EQ(sink.events[1].at, (Vec2{30, 40}));
}

TEST_F(ScriptRun, FingersAndCommandsJoinedIntoOneFrame) {
    hw.world().createObject("Next");
    hw.world().createObject("Levels");
    // A tap alone spreads over two frames, but one that belongs to a joined group is pressed and
    // released within its frame, even when it opens the group. In the last row the joined wait
    // does not hold back the "up 3" of its own group; it delays the back after it by 1 s, about 60
    // frames, hence the two empty frames. The closing "up" of the first row is passed on as finger
    // 0, though that finger was never pressed.
    struct Case {
        const char* script;
        std::vector<std::vector<std::string>> frames;  // the sink's events, frame by frame
    } cases[] = {
        {"down 1 2 1\n& down 3 4 2\nmove 5 6 2\nup 1\n& up 2\nup",
         {{"down 1", "down 2"}, {"move 2"}, {"up 1", "up 2"}, {"up 0"}}},
        // Two taps in one frame: each whole, press and release, in that frame.
        {"tap Next\n& tap Next", {{"down 0", "up 0", "down 0", "up 0"}, {}}},
        {"tap Next\n& back\nback", {{"down 0", "up 0", "back"}, {"back"}}},
        {"back\n& tap Levels\ntap Next", {{"back", "down 0", "up 0"}, {"down 0"}, {"up 0"}}},
        {"down 1 1 3\n& wait 1\n& up 3\nback", {{"down 3", "up 3"}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        sink.events.clear();
        runner.emplace(Script::parse(c.script), hw.world(), sink, host);
        for (const auto& expected : c.frames) {
            // The sink keeps one running list, so its length before the step marks where this
            // frame's events begin.
            const std::size_t before = sink.events.size();
            runner->beforeStep();
            hw.step();
            std::vector<std::string> frame;
            for (std::size_t i = before; i < sink.events.size(); ++i) frame.push_back(sink.events[i].what);
            EXPECT_EQ(frame, expected);
        }
    }
}

TEST_F(ScriptRun, SwipePassesThroughTheTilesInOrderUsingEachOnce) {
    tile("T1", {0, 1}, "C");
    tile("T2", {1, 0}, "a", /*ownLabel=*/true);
    tile("T3", {-1, 0}, "T");
    tile("T4", {0, -1}, "A");
    // The mixed case shows that letters match regardless of case: "A" finds the tile showing "a",
    // and "c" the one showing "C". 40 frames leave room for all the events.
    run("swipe cAta", 40);
    const auto& e = sink.events;
    // down at C, four moves to each next tile, up.
    ASSERT_EQ(e.size(), 1u + 3u * ScriptRunner::kSwipeStepsPerTile + 1u);
    // With four moves a tile the next tiles are reached at events 4, 8 and 12, and event 2 is
    // halfway to the first of them: from (540, 768) to (732, 960) that is (636, 864).
    EXPECT_EQ(e.front().what, "down 0");
    EXPECT_EQ(e.front().at, screen(0, 1));
    EXPECT_EQ(e[4].at, screen(1, 0)) << "first A: the first one in hierarchy order";
    EXPECT_EQ(e[8].at, screen(-1, 0));
    EXPECT_EQ(e[12].at, screen(0, -1)) << "second A: the tile not used yet";
    EXPECT_EQ(e[2].at, (screen(0, 1) + (screen(1, 0) - screen(0, 1)) * 0.5f)) << "moves in steps";
    EXPECT_EQ(e.back().what, "up 0");
}

TEST_F(ScriptRun, SwipeIgnoresInactiveTilesAndObjectsWithoutAnArea) {
    // Two near misses: this tile would match but is inactive, and the label below is active and
    // shows C but is no tile. "(tiles: none)" in the message proves that neither was counted.
    tile("Hidden", {0, 1}, "C")->setActive(false);
    engine::ObjectRef label = hw.world().createObject("Label");
    label->addComponent<engine::TextLabel>().text = "C";
    try {
        run("swipe C", 2);
        // FAIL returns from the test at once, so this is reached only when the swipe was carried
        // out without an error.
        FAIL() << "no visible tile shows C";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 1);
        EXPECT_NE(std::string(e.what()).find("no unused tile shows the letter 'C' (tiles: none)"),
                  std::string::npos) << e.what();
    }
}

TEST_F(ScriptRun, CommandsThatCannotBeCarriedOutNameTheirLine) {
    tile("T1", {0, 1}, "C");
    const struct {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"back\ntap Nowhere", 2, "no active object named 'Nowhere'"},
        {"# two C's wanted\nswipe CC", 2, "no unused tile shows the letter 'C' (tiles: C)"},
        {"sound missing", 1, "no sound named 'missing'"},
    };
    for (const auto& c : cases) {
        sink.events.clear();
        try {
            // Faults such as an unknown object show up while the script runs, not when it is
            // parsed: "back" is carried out first and the tap after it fails.
            run(c.text, 4);
            ADD_FAILURE() << "carried out: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScriptRun, HostCommandsAndOverlayPoints) {
    // The object would be tapped at (924, 576), far from the host's (975, 105), so the point
    // recorded below tells which of the two was asked first.
    hw.world().createObject("AdClose")->setLocalPosition({2, 2, 0});
    run("shot a.png\nsound click_v1\nresize 1060 600\ntap AdClose\nquit\nback", 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"shot a.png", "sound click_v1", "resize 1060x600", "quit"}));
    ASSERT_EQ(what(), (std::vector<std::string>{"down 0", "up 0"})) << "nothing after quit";
    EXPECT_EQ(sink.events[0].at, (Vec2{975, 105})) << "the host's point comes first";
    // The script counts as finished although the back after quit was never carried out.
    EXPECT_TRUE(runner->finished());
}

}  // namespace
