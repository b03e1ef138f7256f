// SDL's mouse, touch and key events as the engine's fingers and back key, through the
// letterbox of a wide window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "sdl/Letterbox.h"
#include "sdl/PointerSink.h"
#include "sdl/SdlInput.h"

namespace {

using engine::Vec2;

class Journal final : public sdl::PointerSink {
public:
    void pointerDown(int f, Vec2 p) override { add("down", f, p); }
    void pointerMove(int f, Vec2 p) override { add("move", f, p); }
    void pointerUp(int f) override { lines.push_back("up " + std::to_string(f)); }
    void backKey() override { lines.push_back("back"); }
    std::vector<std::string> lines;

private:
    void add(const char* what, int f, Vec2 p) {
        lines.push_back(std::string(what) + " " + std::to_string(f) + " " +
                        std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                        std::to_string(static_cast<int>(std::lround(p.y))));
    }
};

class Events : public ::testing::Test {
protected:
    // 1080 x 960 window: the design is 540 x 960 in the middle, bars of 270 each side.
    Events() { box.resize(1080, 960, 1080, 960); }

    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        input.handle(e, box);
    }
    void touch(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e, box);
    }
    void key(SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        input.handle(e, box);
    }

    sdl::Letterbox box;
    Journal sink;
    sdl::SdlInput input{sink};
};

TEST_F(Events, MouseIsFingerZeroInReferencePixels) {
    mouse(SDL_MOUSEMOTION, 500, 500);  // no button: nothing to tell
    mouse(SDL_MOUSEBUTTONDOWN, 540, 480);
    mouse(SDL_MOUSEMOTION, 1000, 100);  // right of the design's frame: the window shows more
    mouse(SDL_MOUSEMOTION, 1300, -40);  // out of the window: held at its edge
    mouse(SDL_MOUSEBUTTONUP, 300, 20);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"down 0 540,960", "move 0 1460,200", "move 0 1620,0",
                                                    "move 0 60,40", "up 0"}));
}

TEST_F(Events, PressOutsideTheWindowGoesNowhereAndTouchCopiesOfTheMouseAreIgnored) {
    mouse(SDL_MOUSEBUTTONDOWN, 1100, 480);
    mouse(SDL_MOUSEBUTTONUP, 1100, 480);
    mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(input.fingersDown(), 0);
    // Beside the design's frame, inside the window: a press like any other (edge-anchored
    // objects can lie there).
    mouse(SDL_MOUSEBUTTONDOWN, 100, 480);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"down 0 -340,960"}));
}

TEST_F(Events, TouchesKeepTheirOwnFingersWhileDown) {
    touch(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    touch(SDL_FINGERDOWN, 1234567890123LL, 0.25f, 0.25f);  // x 270: the design's left edge
    EXPECT_EQ(input.fingersDown(), 2);
    touch(SDL_FINGERMOTION, 77, 0.5f, 0.75f);
    touch(SDL_FINGERUP, 77, 0.5f, 0.75f);
    touch(SDL_FINGERDOWN, 5, 0.5f, 0.5f);  // takes the free finger number again
    touch(SDL_FINGERUP, 999, 0, 0);        // never down: nothing
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"down 1 540,960", "down 2 0,480", "move 1 540,1440",
                                                    "up 1", "down 1 540,960"}));
    input.releaseAll();
    EXPECT_EQ(input.fingersDown(), 0);
    EXPECT_EQ(sink.lines.back(), "up 1");
    EXPECT_EQ(sink.lines.at(sink.lines.size() - 2), "up 2");
}

TEST_F(Events, EscapeAndThePhonesBackKeyAreTheBackKey) {
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_ESCAPE, 1);  // held down: the repeats are not new presses
    key(SDLK_a);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"back", "back"}));
}

TEST_F(Events, HighDpiWindowPointsBecomePixels) {
    box.resize(1080, 1920, 540, 960);  // two pixels a point
    mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"down 0 540,960"}));
}

}  // namespace
