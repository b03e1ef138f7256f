// Random-input soak: the real screens in the headless world, driven by a seeded random mix
// of taps on live buttons, presses, drags and releases anywhere and over the tiles, swiped
// answers, back keys, idle time, clock jumps of days, restarts of the app on its saved store
// and, for odd seeds on a simulated phone, the ads shown, watched, tapped and closed early; two
// fingers on two buttons lifted together or one after the other, two taps in one frame,
// restarts while a panel or dialog is open, and now and then a damaged saved value. After
// every frame the game's promises about its saved progress are checked: each level counted at
// most once over the whole run, the coins never below 0 and changed only through the coins
// door by amounts the game pays or charges, every category reachable; and the log is read for
// errors that mean a bug. A failure names the seed and the step, so the run can be replayed:
//   WW_SOAK_SEED=<seed> WW_SOAK_STEPS=<steps> test_reliability --gtest_filter='Soak.*'
// WW_SOAK_STEPS sets the steps per seed (default 400), WW_SOAK_SEED runs that one seed, and
// WW_SOAK_DEBUG=1 lists the actions taken and the distinct log lines at the end;
// WW_SOAK_TRACE=1 prints each action as it is taken, with its step, frame, screen and the
// buttons it aims at, to find the few steps that lead to a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "home/HomeController.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "progress/BonusJar.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"
#include "state/CategoryChoice.h"
#include "state/LevelChoice.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LetterSwipe.h"

namespace {

namespace keys = progress::keys;

// Log texts that only a fault writes: a null handle, an index or key out of range, a bad
// binding, a number that did not parse, a screen that would not load.
constexpr const char* kBugTexts[] = {
    "missing object",    "out_of_range",     "out of range", "_M_range_check", "map::at",
    "unknown operation", "has no operation", "no such",      "stoi",           "invalid_argument",
    "not a decimal",     "load screen",      "bad_",         "is not a",       "std::",
};

// The lines with which the game names a damaged saved value as it reads through it.
bool healed(const std::string& line) {
    for (const char* text : {"a new reward day begins", "read as missing and dropped", "held damaged flags"})
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Every change of the coins the game makes in one step: a day's reward or an achievement's
// (as the home screen's labels show them), a category's price (from the level file), the
// bar's bonus or a watched video (+50), a letter or a word hint (-30, -60), a full bonus-word
// jar (+25).
std::set<int> coinChanges() {
    std::set<int> out{50, -30, -60, progress::BonusJar::kPayment};
    pugi::xml_document home;
    if (home.load_file((std::string(WW_ASSET_DIR) + "/screens/HomeScreen.xml").c_str())) {
        for (const char* path :
             {"//Object[starts-with(@name,'Day')]/Object[@name='Amount']/Text/@text",
              "//Object[@name='Reward']/Text/@text"})
            for (const pugi::xpath_node& n : home.select_nodes(path))
                out.insert(n.attribute().as_int());
    }
    pugi::xml_document levels;
    if (levels.load_file((std::string(WW_ASSET_DIR) + "/text/levels.xml").c_str()))
        for (const pugi::xpath_node& n : levels.select_nodes("//LoadData/*/DATA/@Cost"))
            out.insert(-n.attribute().as_int());
    out.erase(0);
    return out;
}

// The saved numbers: the catalogue's and the daily achievements' targets.
std::vector<std::string> savedNumberKeys() {
    std::vector<std::string> out{
        keys::Coins.name,       keys::experience.name,       keys::Progress.name,
        keys::Level.name,       keys::ExtraWord.name,        keys::LifeTimeExtraWord.name,
        keys::Intelligence.name, keys::DailyIntelligence.name, keys::DailyReward_Day.name};
    for (const progress::AchievementKey& a : progress::kAchievements) out.push_back(a.target.name);
    return out;
}

class SoakFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One soak run: a world, a random source, and the checks.
class SoakRun {
public:
    explicit SoakRun(std::uint64_t seed) : seed_(seed), random_(seed) {
        start();
        check();
    }
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    void run(int steps) {
        for (step_ = 0; step_ < steps; ++step_) act();
    }

    std::map<std::string, int> screensSeen;
    std::map<std::string, int> actions;
    std::map<std::string, int> pressed;  // presses by button name
    int frames = 0;
    int levelsCounted() const { return hw().store.getInt(keys::experience.name) / 2; }
    const std::vector<std::string>& log() const { return hw().log.lines(); }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    engine::World& world() { return hw().world(); }
    bool onPuzzle() { return world().currentScreen() == "MainGamePlay"; }

    testing_support::HeadlessWorld& hw() { return *hw_; }
    const testing_support::HeadlessWorld& hw() const { return *hw_; }

    void start() {
        world().session<progress::Coins::Watch>().observer = [this](std::int32_t before, std::int32_t after) {
            doorChanges_.emplace_back(before, after);
        };
        // Odd seeds play on a phone: ads load from the simulated network and cover the screen.
        if (seed_ % 2 == 1) hw().app.platformId = platform::PlatformId::Android;
        if (std::filesystem::exists(std::filesystem::path(WW_ASSET_DIR) /
                                    "screens/HomeScreen.xml")) {
            hw().load("HomeScreen");
        } else {
            // Without a home screen yet: a level loaded by the reader, as the menus would.
            hw().store.setString(keys::Sfx.name, "On");
            engine::GameObject& reader = hw().world().createObject("SoakReader").get();
            reader.addComponent<LevelFile>().xmlFile = hw().resources().text("levels");
            LevelFile::loadLevel(hw().world(), 1, 1);
            hw().load("MainGamePlay");
        }
    }

    // The app closed and started again a minute later: the saved store stays, everything
    // else starts afresh.
    void restart() {
        note("restart");
        const platform::MemoryStore& old = hw().store;
        std::vector<std::pair<std::string, std::int32_t>> numbers;
        std::vector<std::pair<std::string, std::string>> texts;
        for (const std::string& key : savedNumberKeys())
            if (old.hasKey(key)) numbers.emplace_back(key, old.getInt(key));
        for (const char* key :
             {keys::Sfx.name, keys::Music.name, keys::DailyReward.name, keys::TodaysReward.name,
              keys::TodaysAchievement.name, keys::UnlockedCategory.name, keys::UnlockedLevels.name})
            if (old.hasKey(key)) texts.emplace_back(key, old.getString(key));
        const platform::DateTime now = hw().clock.now().plusSeconds(60);
        hw_.reset();
        hw_ = std::make_unique<testing_support::HeadlessWorld>();
        hw().clock.set(now);
        for (const auto& [key, value] : numbers) hw().store.setInt(key, value);
        for (const auto& [key, value] : texts) hw().store.setString(key, value);
        hw().store.save();
        logSeen_ = 0;
        start();
        check();
        // A finger already on the home screen in its first frames, before the category list
        // is laid out (0.2 s in).
        if (pick(3) == 0) {
            note("tap in the first frames");
            pick(2) == 0 ? tapSomeButton() : twoFingers();
        }
    }

    // The level's last answer, then the back key or the back arrow while its panel is on
    // the way: neither may lose the level's count.
    void lastAnswerThenBack() {
        std::vector<engine::ObjectRef> wheel = tiles();
        const std::vector<engine::ObjectRef> path =
            testing_support::tilesSpelling(wheel, world().session<PuzzleSession>().answersLeft.front()).value_or(std::vector<engine::ObjectRef>{});
        if (path.empty()) return frame();
        note("last answer, then back");
        std::vector<engine::Vec2> stops;
        for (const engine::ObjectRef& t : path) stops.push_back(world().camera().worldToScreen(t.get().position()));
        testing_support::swipeThrough(world().input(), stops, [this] { frame(); });
        for (int n = pick(40); n > 0; --n) frame();
        if (pick(2) == 0) {
            world().input().backKey();
            frame();
        } else {
            tapSomeButton();
        }
    }

    void act() {
        // A full-screen ad takes every touch until it is closed, as on the phone.
        if (hw().ads.fullScreenAd()) return watchAd();
        // The game quit or killed while a panel or dialog is up: the moment a level's end,
        // a reward or a price is most easily counted twice.
        if (panelOpen() && pick(100) < 5) {
            note("restart on a panel");
            return restart();
        }
        const int special = pick(100);
        if (special < 6) return twoFingers();
        if (special < 10) return doubleTap();
        if (special < 12) return damageAValue();
        if (special < 16 && onPuzzle() && world().session<PuzzleSession>().answersLeft.size() == 1) return lastAnswerThenBack();
        // Off the puzzle, most steps are taps, so that the menus lead somewhere.
        const int roll = pick(100);
        const int taps = onPuzzle() ? 30 : 70;
        if (roll < taps) {
            tapSomeButton();
        } else if (roll < taps + 12) {
            scribble();
        } else if (roll < 57 && onPuzzle()) {
            swipeTiles(false);
        } else if (roll < 82 && onPuzzle()) {
            swipeTiles(true);
        } else if (roll < 84) {
            note("back");
            world().input().backKey();
            frame();
        } else if (roll < 86) {
            restart();
        } else if (roll < 90) {
            note("clock jump");
            hw().clock.advanceSeconds(86400LL * (1 + pick(3)) + pick(86400));
            frame();
        } else {
            note("idle");
            const int n = 1 + pick(40);
            for (int i = 0; i < n; ++i) frame();
        }
    }

    void note(const char* action) {
        ++actions[action];
        if (tracing_)
            std::cerr << "step " << step_ << " frame " << frames << " " << world().currentScreen()
                      << ": " << action << "\n";
    }

    // Closes the ad on screen now, after its impression, or taps it first.
    void watchAd() {
        const int roll = pick(10);
        if (roll < 2) {
            note("ad click");
            hw().ads.clickFullScreen();
        } else if (roll < 5) {
            note("ad closed early");
            hw().ads.close();
        } else {
            note("ad watched");
            for (int i = 0; i < 150; ++i) frame();
            hw().ads.close();
        }
        frame();
    }

    // The active, interactable buttons that a finger can reach (not under a dialog's dimmer).
    std::vector<engine::ObjectRef> liveButtons() {
        std::vector<engine::ObjectRef> live;
        world().forEachObject([&](engine::GameObject& o) {
            const auto* b = o.getComponent<engine::Button>();
            if (b == nullptr || !b->interactable || !o.activeInHierarchy() || o.destroying())
                return;
            if (world().input().pick(world().camera().worldToScreen(o.position())) == o.ref())
                live.push_back(o.ref());
        });
        return live;
    }
    // A point on one of the buttons; the list may be a frame old (a second finger), and a
    // button gone since (a closed panel's dimmer) is a press wherever the finger lands.
    engine::Vec2 somewhereOn(const std::vector<engine::ObjectRef>& live) {
        const engine::ObjectRef target = live.at(static_cast<std::size_t>(pick(static_cast<int>(live.size()))));
        const engine::GameObject* o = target.tryGet();
        if (tracing_) std::cerr << "  at " << (o != nullptr ? o->name() : "a button gone") << "\n";
        if (o != nullptr) ++pressed[o->name()];
        return o != nullptr ? world().camera().worldToScreen(o->position()) : anywhere();
    }

    // A press and a release on the next frame at a live button.
    void tapSomeButton() {
        const std::vector<engine::ObjectRef> live = liveButtons();
        if (live.empty()) return frame();
        note("tap");
        world().input().pointerDown(0, somewhereOn(live));
        frame();
        world().input().pointerUp(0);
        frame();
    }

    // Two fingers on two live buttons (maybe the same one), lifted in one frame or one
    // after the other.
    void twoFingers() {
        const std::vector<engine::ObjectRef> live = liveButtons();
        if (live.empty()) return frame();
        note("two fingers");
        engine::Input& input = world().input();
        input.pointerDown(0, somewhereOn(live));
        if (pick(2) == 0) frame();
        input.pointerDown(1, somewhereOn(live));
        frame();
        const int first = pick(2);
        input.pointerUp(first);
        if (pick(2) == 0) frame();
        input.pointerUp(1 - first);
        frame();
    }

    // Two whole taps queued before one frame, on one live button or on two.
    void doubleTap() {
        const std::vector<engine::ObjectRef> live = liveButtons();
        if (live.empty()) return frame();
        note("double tap");
        engine::Input& input = world().input();
        const engine::Vec2 a = somewhereOn(live);
        const engine::Vec2 b = pick(3) == 0 ? somewhereOn(live) : a;
        input.pointerDown(0, a);
        input.pointerUp(0);
        input.pointerDown(0, b);
        input.pointerUp(0);
        frame();
    }

    bool panelOpen() {
        if (const PuzzleHud* hud = PuzzleHud::of(world()).tryGet())
            if (const engine::GameObject* p = hud->nextLevelPopUp.tryGet(); p != nullptr && p->activeSelf())
                return true;
        if (const HomeController* home = world().live<HomeController>().tryGet()) {
            for (const engine::ObjectRef* panel :
                 {&home->confirmationPanel, &home->notEnoughCoinsPanel, &home->dailyRewardPanel,
                  &home->dailyChallengePanel, &home->watchAdDialog})
                if (const engine::GameObject* p = panel->tryGet(); p != nullptr && p->activeInHierarchy())
                    return true;
        }
        return false;
    }

    // A saved value damaged as a broken write or a meddling player might leave it; the game
    // must read through it without a fault, without freeing anything and without losing the
    // progress it holds. (A ledger entry is only ever added to: garbling one would rightly
    // put its category back to level 1.)
    void damageAValue() {
        platform::MemoryStore& store = hw().store;
        const char* key = nullptr;
        std::string value;
        switch (pick(6)) {
            case 0:
                if (!store.hasKey(keys::UnlockedLevels.name)) return frame();
                key = keys::UnlockedLevels.name;
                value = store.getString(key) + (pick(2) == 0 ? ",x-3" : ",,7-");
                break;
            case 1: {
                if (!store.hasKey(keys::UnlockedCategory.name)) return frame();
                key = keys::UnlockedCategory.name;
                value = store.getString(key);
                const std::size_t at = value.find('#');  // the second flag
                value.replace(at + 1, value.find('#', at + 1) - at - 1, "tru");
                break;
            }
            case 2:
                if (!store.hasKey(keys::TodaysAchievement.name)) return frame();
                key = keys::TodaysAchievement.name;
                value = "fals#" + store.getString(key).substr(store.getString(key).find('#') + 1);
                break;
            case 4:
                // A number where a text belongs, as another tool may leave it: it reads as
                // the empty text (no reward is offered until the next day, none is paid).
                note("damage: a number under a text key");
                store.setInt(keys::TodaysReward.name, 1);
                store.save();
                return frame();
            case 5:
                // Today's counters at the 32-bit maximum (an older game's overflow): a level's
                // end still counts, and they stop there.
                if (!store.hasKey(keys::Level.name)) return frame();
                note("damage: today's counters at the maximum");
                store.setInt(keys::Level.name, 2147483647);
                store.setInt(keys::DailyIntelligence.name, 2147483647);
                store.save();
                return frame();
            default:
                key = keys::DailyReward.name;
                value = "yesterday-ish";
                break;
        }
        note("damage");
        store.setString(key, value);
        store.save();
        damaged_[key] = value;
        frame();
    }

    engine::Vec2 anywhere() {
        const engine::Camera& c = world().camera();
        return {between(-20, c.viewportWidth() + 20), between(-20, c.viewportHeight() + 20)};
    }

    // A finger down anywhere, a few moves, and up.
    void scribble() {
        note("scribble");
        world().input().pointerDown(0, anywhere());
        frame();
        for (int i = pick(6); i > 0; --i) {
            world().input().pointerMove(0, anywhere());
            frame();
        }
        world().input().pointerUp(0);
        frame();
    }

    std::vector<engine::ObjectRef> tiles() {
        std::vector<engine::ObjectRef> out;
        for (const engine::ObjectRef& t : world().session<PuzzleSession>().wheelTiles)
            if (t && t.get().activeInHierarchy()) out.push_back(t);
        return out;
    }

    // Tiles for a remaining answer, letter by letter; empty when the wheel cannot spell it.
    std::vector<engine::ObjectRef> tilesForAnswer(const std::vector<engine::ObjectRef>& wheel) {
        if (world().session<PuzzleSession>().answersLeft.empty()) return {};
        const std::string word = world().session<PuzzleSession>().answersLeft.at(static_cast<std::size_t>(
            pick(static_cast<int>(world().session<PuzzleSession>().answersLeft.size()))));
        return testing_support::tilesSpelling(wheel, word).value_or(std::vector<engine::ObjectRef>{});
    }

    // Presses a tile and glides over others, a few frames per leg, then lifts the finger.
    void swipeTiles(bool answer) {
        std::vector<engine::ObjectRef> wheel = tiles();
        if (wheel.empty()) return frame();
        std::vector<engine::ObjectRef> path;
        if (answer) path = tilesForAnswer(wheel);
        if (path.empty()) {
            std::shuffle(wheel.begin(), wheel.end(), random_);
            wheel.resize(
                std::min<std::size_t>(wheel.size(), static_cast<std::size_t>(2 + pick(5))));
            path = wheel;
        }
        note(answer ? "swipe answer" : "swipe tiles");
        std::vector<engine::Vec2> stops;
        for (const engine::ObjectRef& t : path)
            stops.push_back(t ? world().camera().worldToScreen(t.get().position()) : anywhere());
        testing_support::swipeThrough(world().input(), stops, [this] { frame(); });
    }

    void frame() {
        hw().step();
        ++frames;
        ++screensSeen[world().currentScreen()];
        check();
    }

    [[noreturn]] void fail(const std::string& what) {
        std::ostringstream s;
        s << "seed " << seed_ << " step " << step_ << " frame " << frames << " on \""
          << world().currentScreen() << "\": " << what << "\n  replay: WW_SOAK_SEED=" << seed_
          << " WW_SOAK_STEPS=" << step_ + 1 << " test_reliability --gtest_filter='Soak.*'";
        throw SoakFailure(s.str());
    }

    void check() {
        const auto& lines = hw().log.lines();
        for (; logSeen_ < lines.size(); ++logSeen_)
            for (const char* text : kBugTexts)
                if (lines[logSeen_].find(text) != std::string::npos && !healed(lines[logSeen_]))
                    fail("logged: " + lines[logSeen_]);

        const platform::MemoryStore& store = hw().store;
        if (store.unsaved() != 0)
            fail(std::to_string(store.unsaved()) + " store writes left unsaved after the frame");
        const std::int32_t coins = store.getInt(keys::Coins.name);
        if (coins < 0) fail("coins below zero: " + std::to_string(coins));
        // Each change the coins door made in the frame (two hints bought with two quick taps
        // are two changes) is one the game makes, and the balance is the door's last word.
        for (const auto& [before, after] : doorChanges_) {
            if (before != after && !coinChanges_.contains(after - before) && coins_)
                fail("coins went from " + std::to_string(before) + " to " + std::to_string(after) +
                     ", a change the game never makes");
            doorCoins_ = after;
        }
        doorChanges_.clear();
        if (store.hasKey(keys::Coins.name)) {
            if (coins_ ? coins != *coins_ && doorCoins_ != coins : doorCoins_ != coins)
                fail("coins changed from " + (coins_ ? std::to_string(*coins_) : std::string("none")) +
                     " to " + std::to_string(coins) + " past the coins door");
            coins_ = coins;
        }

        // Each level of each category counts once over the whole run, restarts included:
        // a count adds 2 to the experience.
        const std::int32_t experience = store.getInt(keys::experience.name);
        if (experience > experience_) {
            const std::pair<int, int> level{state::CategoryChoice::of(world()).categoryNumber, state::LevelChoice::of(world()).levelNumber};
            if (experience - experience_ != 2 || !counted_.insert(level).second)
                fail("level " + std::to_string(level.first) + "-" + std::to_string(level.second) +
                     " counted again (experience " + std::to_string(experience_) + " to " +
                     std::to_string(experience) + ")");
        }
        experience_ = experience;

        // A value the soak damaged is judged once the game has rewritten it.
        const auto judged = [&](const char* key) {
            const auto it = damaged_.find(key);
            if (it == damaged_.end()) return store.hasKey(key);
            if (store.getString(key) == it->second) return false;
            damaged_.erase(it);
            return true;
        };
        using reliability::ProgressInvariants;
        if (judged(keys::UnlockedLevels.name)) {
            const std::string ledger = store.getString(keys::UnlockedLevels.name);
            if (!ProgressInvariants::wellFormedLedger(ledger))
                fail("ledger not well formed: \"" + ledger + "\"");
            // Every category stays reachable: no entry below level 1 (none names level 0
            // or a negative one), so each opens at a level that exists.
            if (ledger.find("-0") != std::string::npos) fail("a ledger entry at level 0: \"" + ledger + "\"");
        }
        if (judged(keys::UnlockedCategory.name) &&
            !ProgressInvariants::readableCategoryFlags(store.getString(keys::UnlockedCategory.name)))
            fail("UnlockedCategory unreadable: \"" + store.getString(keys::UnlockedCategory.name) + "\"");
        if (judged(keys::DailyReward.name) && !platform::DateTime::parse(store.getString(keys::DailyReward.name)))
            fail("the reward day's start does not read back: \"" + store.getString(keys::DailyReward.name) + "\"");
        const std::string& screen = world().currentScreen();
        if (screen != "HomeScreen" && screen != "levels" && screen != "MainGamePlay")
            fail("no known screen is shown");
    }

    std::unique_ptr<testing_support::HeadlessWorld> hw_ =
        std::make_unique<testing_support::HeadlessWorld>();
    std::uint64_t seed_;
    std::mt19937_64 random_;
    const bool tracing_ = std::getenv("WW_SOAK_TRACE") != nullptr;
    int step_ = -1;
    std::size_t logSeen_ = 0;
    const std::set<int> coinChanges_ = coinChanges();
    std::optional<std::int32_t> coins_;      // at the last check
    std::optional<std::int32_t> doorCoins_;  // the balance the coins door wrote last
    std::vector<std::pair<std::int32_t, std::int32_t>> doorChanges_;  // since the last check
    std::int32_t experience_ = 0;
    std::set<std::pair<int, int>> counted_;      // (category, level) of every count
    std::map<std::string, std::string> damaged_;  // key -> the damaged text the soak wrote
};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

TEST(Soak, RandomPlayKeepsProgressWholeAndLogsNoFault) {
    const int steps = envInt("WW_SOAK_STEPS", 400);
    std::vector<std::uint64_t> seeds{1, 2, 3};
    if (const char* one = std::getenv("WW_SOAK_SEED"); one != nullptr && *one != '\0')
        seeds = {std::strtoull(one, nullptr, 10)};
    std::map<std::string, int> screens;
    int frames = 0;
    int counted = 0;
    std::set<std::string> distinctLog;
    std::map<std::string, int> actions;
    std::map<std::string, int> pressed;
    for (const std::uint64_t seed : seeds) {
        SoakRun soak(seed);
        try {
            soak.run(steps);
        } catch (const SoakFailure& e) {
            ADD_FAILURE() << e.what();
            const auto& log = soak.log();
            for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
                std::cerr << "  log: " << log[i] << "\n";
            continue;
        }
        for (const auto& [s, n] : soak.screensSeen) screens[s] += n;
        frames += soak.frames;
        distinctLog.insert(soak.log().begin(), soak.log().end());
        for (const auto& [a, n] : soak.actions) actions[a] += n;
        for (const auto& [b, n] : soak.pressed) pressed[b] += n;
        counted += soak.levelsCounted();
    }
    std::cout << "soak: " << seeds.size() << " seeds x " << steps << " steps, " << frames
              << " frames, " << counted << " levels counted; frames per screen:";
    for (const auto& [s, n] : screens) std::cout << " " << s << "=" << n;
    std::cout << "\n";
    if (std::getenv("WW_SOAK_DEBUG") != nullptr) {
        for (const auto& [a, n] : actions) std::cout << "  " << a << ": " << n << "\n";
        for (const auto& [b, n] : pressed) std::cout << "  pressed " << b << ": " << n << "\n";
        for (const auto& line : distinctLog) std::cout << "  log: " << line << "\n";
    }
    // The mix must reach every screen, or it tests less than it claims.
    if (!HasFailure() && seeds.size() > 1) {
        EXPECT_EQ(screens.size(), 3u);
        // The ways back into the game from the home screen are pressed too.
        for (const char* button : {"ContinueBtn", "DailyPuzzleBtn", "HowToPlayBtn"})
            EXPECT_GT(pressed[button], 0) << button << " was never pressed";
    }
}

}  // namespace
