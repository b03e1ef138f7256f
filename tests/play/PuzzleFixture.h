#pragma once
// The puzzle screen in the headless world, with one of the test levels loaded through the
// level reader, and a finger that spells words on the wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "play/SwipeLine.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "play/WheelTile.h"
#include "tests/support/FileText.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace puzzle_test {

inline std::string levelFile() { return testing_support::levelFixture("puzzle-levels.xml"); }

// Levels of tests/fixtures/levels/puzzle-levels.xml.
enum Level { kCatAct = 1, kStop = 2, kPlane = 3, kStream = 4, kBook = 5, kDogTwice = 6 };

// A line colour as the game writes it: red, green, blue, opacity on a 0 to 255 scale.
inline engine::Color rgba255(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
inline const engine::Color kYellow = rgba255(255, 252, 156, 255);
inline const engine::Color kGreen = rgba255(68, 255, 65, 255);
inline const engine::Color kRed = rgba255(250, 75, 75, 255);

enum class InputState { On, Off, Mixed };

inline const char* name(InputState s) {
    return s == InputState::On ? "on" : s == InputState::Off ? "off" : "mixed";
}

class PuzzleScreen : public ::testing::Test {
protected:
    testing_support::HeadlessWorld hw;

    // Every handler the engine ran went through without an error (errors are logged as
    // "where: message"), unless the test expects some.
    void TearDown() override {
        if (errorsExpected_) return;
        for (const std::string& line : hw.log.lines())
            EXPECT_EQ(line.find(": "), std::string::npos) << "logged error: " << line;
    }
    void expectErrors() { errorsExpected_ = true; }
    // The level file readLevel reads; a test may put another in before it starts a level.
    std::string levelText = levelFile();

    engine::World& world() { return hw.world(); }
    PuzzleController& game() { return PuzzleController::of(hw.world()).get("controller"); }
    PuzzleHud& display() { return PuzzleHud::of(hw.world()).get("display"); }
    SwipeLine& line() { return world().session<PuzzleSession>().swipeLine.get("line"); }

    // Loads the level with the reader, as the level selection does, then the puzzle screen.
    // Effects are on, as the home screen's first start leaves them.
    void startLevel(int level) {
        readLevel(level);
        hw.load("MainGamePlay");
        hw.audio.events.clear();
    }
    // Loads the level's data with the reader, as the level selection does before it asks for
    // the puzzle screen.
    void readLevel(int level) {
        if (!hw.store.hasKey("Sfx")) hw.store.setString("Sfx", "On");
        hw.resources().setText("levels", levelText);
        engine::GameObject& reader = world().createObject("TestReader").get();
        reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
        LevelFile::loadLevel(world(), 1, level);
    }

    // ---- the wheel
    std::string letterOf(const engine::ObjectRef& tile) {
        return tile.get().getComponent<WheelTile>()->letter();
    }
    WheelTile& tileState(const std::string& tileName) {
        return *world().find(tileName).get(tileName).getComponent<WheelTile>();
    }
    // The names of the tiles that spell the word, one per letter (see tilesSpelling).
    std::vector<std::string> tilesFor(const std::string& word) {
        const auto path = testing_support::tilesSpelling(world().session<PuzzleSession>().wheelTiles, word);
        if (!path) throw std::runtime_error("the wheel cannot spell " + word);
        std::vector<std::string> names;
        for (const engine::ObjectRef& t : *path) names.push_back(t.get().name());
        return names;
    }
    // The name of the first tile showing the letter.
    std::string tileWith(char letter) { return tilesFor(std::string(1, letter)).front(); }
    engine::Vec2 wheelCentre() {
        engine::Vec2 sum{};
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles)
            sum = sum + world().camera().worldToScreen(t.get().position());
        return sum * (1.0f / static_cast<float>(world().session<PuzzleSession>().wheelTiles.size()));
    }

    // ---- the finger
    void press(const std::string& tileName) {
        finger_ = hw.screenPointOf(tileName);
        hw.pressAt(finger_);
    }
    // Drags the finger onto the tile by way of the wheel's centre, a few steps a frame each,
    // so that the line's moving end enters the tile (and no tile in between).
    void dragOnto(const std::string& tileName) {
        glide(wheelCentre());
        glide(hw.screenPointOf(tileName));
    }
    void release() { hw.release(); }
    // Presses the word's first tile, drags onto each next one as dragOnto does, and lifts.
    void spell(const std::string& word) {
        const std::vector<std::string> tiles = tilesFor(word);
        std::vector<engine::Vec2> stops{hw.screenPointOf(tiles.front())};
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            stops.push_back(wheelCentre());
            stops.push_back(hw.screenPointOf(tiles[i]));
        }
        testing_support::swipeThrough(world().input(), stops, [this] { hw.step(); });
        finger_ = stops.back();
    }

    // ---- what the screen shows
    std::string swiped() { return game().currentText.get().text; }
    std::string cellText(std::size_t index) {
        engine::GameObject& cell = game().gridArray.at(index).get();
        return cell.child(0).getComponent<engine::TextLabel>()->text;
    }
    // Every revealed cell as "r0c0=C", in grid order.
    std::vector<std::string> revealed() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < game().gridArray.size(); ++i) {
            const std::string text = cellText(i);
            if (!text.empty()) out.push_back(game().gridArray[i].get().name() + "=" + text);
        }
        return out;
    }
    bool noticeShown() { return game().praisePanel.get().activeSelf(); }
    std::string notice() {
        return game().praisePanel.get().child(0).getComponent<engine::TextLabel>()->text;
    }
    engine::Color lineColour() { return hw.resources().material("LineMat")->color; }
    // The effects played since the level started, by clip name.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const std::string& e : hw.audio.events)
            if (e.rfind("play ", 0) == 0) out.push_back(e.substr(5));
        return out;
    }
    InputState input() {
        int on = 0;
        int off = 0;
        auto count = [&](bool b) { (b ? on : off) += 1; };
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles) {
            count(t.get().getComponent<engine::CircleArea>()->enabled);
            count(t.get().child(1).getComponent<engine::CircleArea>()->enabled);
        }
        std::vector<engine::ObjectRef> buttons = game().inputButtons;
        buttons.insert(buttons.end(), {game().backBtn, game().hintBtn, game().shuffleBtn});
        for (const engine::ObjectRef& b : buttons)
            count(b.get().getComponent<engine::Button>()->interactable);
        return off == 0 ? InputState::On : on == 0 ? InputState::Off : InputState::Mixed;
    }
    std::vector<std::string> queueNames() {
        std::vector<std::string> out;
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().swipedTiles) out.push_back(t.get().name());
        return out;
    }
    std::size_t linePoints() { return line().gameObject().getComponent<engine::LineDrawer>()->points.size(); }

private:
    bool errorsExpected_ = false;
    void glide(engine::Vec2 to, int steps = 4) {
        const engine::Vec2 from = finger_;
        for (int i = 1; i <= steps; ++i) {
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            hw.dragAt(finger_);
        }
    }
    engine::Vec2 finger_{};
};

inline std::ostream& operator<<(std::ostream& os, InputState s) { return os << name(s); }

}  // namespace puzzle_test

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255 << ", " << c.a * 255 << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine
