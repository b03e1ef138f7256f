#pragma once
// The puzzle screen with a level of tests/fixtures/levels/hint-levelend-levels.xml, opened as
// the home screen opens a category (category fields, level count, ledger), plus what the
// hints and the level-complete panel show.
#include <algorithm>
#include <string>

#include "ads/GameAds.h"
#include "engine/ui/Image.h"
#include "home/HomeController.h"
#include "home/CategoryOpener.h"
#include "levels/LevelOpener.h"
#include "levels/LevelSelection.h"
#include "shared/CoinFlight.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "tests/play/PuzzleFixture.h"

namespace levelend_test {

// Category 1: three levels. Category 2: two levels of one answer each.
enum Level { kCatAct = 1, kStop = 2, kDog = 3 };
enum Level2 { kSun = 1, kRun = 2 };

using testing_support::levelFixture;

class LevelScreen : public puzzle_test::PuzzleScreen {
protected:
    // Opens level `level` of category `cat` with `coins` saved (none saved when negative).
    // The ledger is the one in the store ("AllCatogery"), if any.
    void open(int cat, int level, int coins = 1000, const char* file = "hint-levelend-levels.xml") {
        hw.store.setString("Sfx", "On");
        if (coins >= 0) hw.store.setInt("Coins", coins);
        hw.resources().setText("levels", levelFixture(file));
        engine::GameObject& reader = world().createObject("TestReader").get();
        reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
        state::DayTallies::of(world()).categoryNumber = cat;
        state::CategoryChoice::of(world()).categoryNumber = cat;
        state::CategoryLevels::of(world()).totalNo = LevelFile::getTotalLevels(world(), cat);
        LevelFile::loadLevel(world(), cat, level);
        hw.load("MainGamePlay");
        hw.audio.events.clear();
    }
    void ledger(const std::string& text) { hw.store.setString("AllCatogery", text); }
    std::string ledger() { return hw.store.getString("AllCatogery"); }
    int stored(const char* key) { return hw.store.getInt(key); }
    int coins() { return stored("Coins"); }

    // ---- hints
    bool coinPanelShown() { return game().notEnoughCoinsPanel.get().activeSelf(); }
    std::string coinCounter() { return display().coinText.get().text; }
    std::string wordShown() { return game().makeWord.get().getComponent<engine::TextLabel>()->text; }
    float wordScale() { return game().makeWord.get().localScale().x; }

    // ---- the level-complete panel
    bool panelShown() { return display().nextLevelPopUp.get().activeSelf(); }
    std::string progressText() { return display().progressText.get().text; }
    float progressFill() {
        return display().progressSprite.get().getComponent<engine::Image>()->fillAmount;
    }
    bool bonusShown() { return display().bonusImage.get().activeSelf(); }

    // Swipes every answer still to find and lets the panel come up.
    void finishBySwiping() {
        const std::vector<std::string> answers = world().session<PuzzleSession>().answersLeft;
        for (const std::string& w : answers) {
            spell(w);
            hw.stepSeconds(0.6f);
        }
        hw.stepSeconds(0.4f);
    }
    // Coins of the screen's coin flight in the air now (none without a flight).
    int coinsFlying() {
        const CoinFlight* flight = world().live<CoinFlight>().tryGet();
        return flight == nullptr ? 0 : flight->maxCoins - static_cast<int>(flight->coinsQueue.size());
    }
    // Interstitials the level end asked the ad service for.
    int adRequests() {
        const GameAds* ads = GameAds::of(world()).tryGet();
        return ads == nullptr ? 0 : ads->interstitialRequests();
    }
};

}  // namespace levelend_test
