#pragma once
// Coins for a watched video through the real designs of the home screen and the puzzle
// screen, with the simulated ad network: one game on one of the two screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ads/GameAds.h"
#include "content/LevelFile.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeController.h"
#include "platform/AppServices.h"
#include "platform/SimulatedAdNetwork.h"
#include "shared/CoinFlight.h"
#include "tests/support/EarlierToday.h"
#include "tests/support/HeadlessWorld.h"

namespace watch_ad_test {

using platform::AdFormat;
using platform::PlatformId;

enum class Which { Home, Puzzle };

struct ScreenCase {
    const char* screen;
    Which which;
    const char* dialog;   // the dialog object
    const char* counter;  // the coin counter label
};

inline const ScreenCase kHome{"HomeScreen", Which::Home, "WatchAd", "coinsText"};
inline const ScreenCase kPuzzle{"MainGamePlay", Which::Puzzle, "WatchAd_Panel", "CoinText"};

inline void PrintTo(const ScreenCase& s, std::ostream* out) { *out << s.screen; }

// One game: set the network and the store up, then open() the screen.
class Game {
public:
    explicit Game(const ScreenCase& s, PlatformId platform = PlatformId::Android) : s_(s) {
        hw.app.platformId = platform;
    }

    // Loads the screen as a player reaches it and lets the first video load. The home
    // screen is opened on a day whose reward is collected, so no panel covers it.
    void open(float wait = 1.0f) {
        if (s_.which == Which::Home) {
            testing_support::seenEarlierToday(hw);
            hw.load("HomeScreen");
        } else {
            if (!hw.store.hasKey("Sfx")) hw.store.setString("Sfx", "On");
            engine::GameObject& reader = hw.world().createObject("TestReader").get();
            reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
            LevelFile::loadLevel(hw.world(), 1, 1);
            hw.load("MainGamePlay");
        }
        hw.stepSeconds(wait);
        hw.audio.events.clear();
        hw.log.clear();
    }

    void addCoins() { hw.tap("AddCoinBtn"); }
    void watch() { hw.tap("WatchBtn"); }
    // The player closes the video after that long on screen (its impression comes at 2 s).
    void closeVideoAfter(float seconds) {
        hw.stepSeconds(seconds);
        if (!hw.ads.close()) throw std::runtime_error("no video on screen");
        hw.step();
    }
    bool videoOnScreen() const {
        const auto ad = hw.ads.fullScreenAd();
        return ad && ad->format == AdFormat::RewardedVideo;
    }

    // Any object of the design by name, shown or not.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = nullptr;
        hw.world().forEachObject([&](engine::GameObject& o) {
            if (found == nullptr && o.name() == name && !o.destroying()) found = &o;
        });
        if (found == nullptr) throw std::runtime_error("no object named " + name);
        return *found;
    }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // What the dialog shows: "hidden", or its shown contents ("offer", "no network",
    // "no video"), joined by "+" when more than one is shown.
    std::string dialog() {
        if (!shown(s_.dialog)) return "hidden";
        std::string out;
        for (const auto& [name, said] : {std::pair{"WatchAdPanel", "offer"},
                                         std::pair{"NoInternetAvailable", "no network"},
                                         std::pair{"NoVideoAvailable", "no video"}})
            if (shown(name)) out += (out.empty() ? "" : "+") + std::string(said);
        return out.empty() ? "empty" : out;
    }
    std::string counter() { return object(s_.counter).getComponent<engine::TextLabel>()->text; }
    std::int32_t coins() const { return hw.store.getInt("Coins"); }

    int clicks() const {
        return static_cast<int>(std::count(hw.audio.events.begin(), hw.audio.events.end(), "play click_v1"));
    }
    // The times the network was asked to put a rewarded video on screen.
    int videoShows() const {
        const auto& calls = hw.ads.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("show rewarded video ", 0) == 0;
        }));
    }
    // Coins of the flight in the air, and landed since the screen was made.
    int coinsFlying() {
        const CoinFlight& flight = hw.world().live<CoinFlight>().get("coin flight");
        return flight.maxCoins - static_cast<int>(flight.coinsQueue.size());
    }
    int coinsLanded() { return hw.world().live<CoinFlight>().get("coin flight").landedCoins(); }

    // Errors of handlers are logged as "where: message"; the ad network's failed loads
    // carry a colon too and are not errors.
    void expectNoErrorLogged() const {
        for (const std::string& line : hw.log.lines()) {
            if (line.find("failed to load with error: ") != std::string::npos) continue;
            EXPECT_EQ(line.find(": "), std::string::npos) << "logged: " << line;
        }
    }

    testing_support::HeadlessWorld hw;

private:
    ScreenCase s_;
};

}  // namespace watch_ad_test
