// Every save is a state that a killed process can leave behind. Here the real screens run
// in-process on a store that keeps a copy of itself at every save, a player collects the
// day's rewards and plays level after level across a full progress bar and a new day, and
// each copy is judged as the crash test judges the store of a killed program: this finds
// the gaps between two saves that random kills would take thousands of runs to hit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/HeadlessServices.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "play/PuzzleController.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace {

using reliability::ProgressInvariants;

// Keeps a copy of itself at every save.
class SnapshotStore final : public platform::MemoryStore {
public:
    void save() override {
        MemoryStore::save();
        saved.push_back(static_cast<const MemoryStore&>(*this));
    }
    std::vector<platform::MemoryStore> saved;
};

// The game's real screens on the snapshot store, with a player's fingers.
class Player {
public:
    Player()
        : hw_(WW_ASSET_DIR, {}, [this](game::HeadlessServices& s) {
              s.useStore(store);
              s.useClock(clock);
              s.random.seed(5);
          }) {}

    void home() {
        world().loadScreenNow("HomeScreen");
        if (world().currentScreen() != "HomeScreen") throw std::runtime_error("no home screen");
        wait(0.5f);
    }
    void wait(float seconds) {
        for (int i = static_cast<int>(seconds * 60.0f); i > 0; --i) world().step(1.0f / 60.0f);
    }
    bool shows(const std::string& name) { return static_cast<bool>(world().find(name)); }
    void tap(const std::string& name) {
        const engine::ObjectRef o = world().find(name);
        if (!o) throw std::runtime_error("no active object named " + name);
        world().input().pointerDown(0, at(o));
        wait(1.0f / 60.0f);
        world().input().pointerUp(0);
        wait(0.3f);
    }
    // Presses the tile of the first letter, glides over the tiles of the others, lifts.
    void swipe(const std::string& word) {
        const auto path = testing_support::tilesSpelling(world().session<PuzzleSession>().wheelTiles, word);
        if (!path) throw std::runtime_error("the wheel cannot spell " + word);
        std::vector<engine::Vec2> stops;
        for (const engine::ObjectRef& t : *path) stops.push_back(at(t));
        testing_support::swipeThrough(world().input(), stops, [this] { wait(1.0f / 60.0f); });
        wait(0.4f);
    }

    SnapshotStore store;
    platform::ManualLocalClock clock{{2026, 3, 1, 9, 0, 0}};
    const platform::CapturingLog& log() const { return hw_.log; }

private:
    engine::Vec2 at(const engine::ObjectRef& o) {
        return world().camera().worldToScreen(o.get().position());
    }

    engine::World& world() { return hw_.world(); }

    testing_support::HeadlessWorld hw_;
};

// Two days of play: the reward each day, six levels across a full bar, then two more.
std::vector<platform::MemoryStore> playTwoDays() {
    const auto answers = ProgressInvariants::answersOfCategoryOne();
    Player player;
    int level = 1;
    auto playLevels = [&](int count) {
        player.tap("PlayBtn");
        player.tap("1");
        player.wait(1.0f);
        for (int i = 0; i < count; ++i, ++level) {
            for (const std::string& word : answers.at(static_cast<std::size_t>(level - 1)))
                player.swipe(word);
            player.wait(1.0f);
            player.tap("NextLevelBtn");
            player.wait(2.0f);
        }
    };
    player.home();
    player.tap("CollectBtn");
    if (player.shows("CloseBtn")) player.tap("CloseBtn");
    playLevels(6);
    player.clock.advanceSeconds(86400 + 60);
    player.home();
    player.tap("CollectBtn");
    if (player.shows("CloseBtn")) player.tap("CloseBtn");
    playLevels(2);
    for (const std::string& line : player.log().lines())
        if (line.find(": ") != std::string::npos) ADD_FAILURE() << "logged: " << line;
    EXPECT_EQ(player.store.getInt("experience"), 16) << "eight levels counted";
    return std::move(player.store.saved);
}

// The level end writes a level's results with its full bar's bonus, and the home screen a
// new day's start with its number, each in one save: no save leaves a state that loses coins
// or a day when the process dies before the next one. Played without a break, no level
// counts twice either.
TEST(SavePoints, EverySaveOfTwoDaysOfPlayIsWholeWithNoGapBetweenTwoSavesOfOneStep) {
    const auto saves = playTwoDays();
    ASSERT_GT(saves.size(), 20u);
    ProgressInvariants invariants(
        ProgressInvariants::dayRewardsOfHomeScreen(),
        static_cast<int>(ProgressInvariants::answersOfCategoryOne().size()));
    for (std::size_t i = 0; i < saves.size(); ++i)
        for (const std::string& p : invariants.check(saves[i]))
            ADD_FAILURE() << "save " << i + 1 << ": " << p;
}

}  // namespace
