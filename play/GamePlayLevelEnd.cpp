// The level's end: the level-complete panel with its bookkeeping (the day's level count, the
// extra-word totals, experience, the progress bar and its bonus, the interstitial count) and
// the panel's ways on: the next level, the level selection, a replay, the store page.
#include <algorithm>
#include <string>
#include <utility>

#include "ads/FbAdHandler.h"
#include "content/ReadXML.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/AppServices.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "play/GamaDataHandler.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"
#include "progress/levelUnlockHandler.h"
#include "shared/CoinsManager.h"
#include "shared/ScreenNames.h"
#include "shared/StorePage.h"
#include "sound/SFXController.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"

namespace {

constexpr float kPanelDelaySeconds = 0.3f;
constexpr std::int32_t kProgressStep = 20;
constexpr std::int32_t kProgressFull = 100;
constexpr std::int32_t kBonusCoins = 50;
constexpr std::int32_t kCompletionsPerInterstitial = 3;
constexpr std::int32_t kFlyingCoins = 3;
constexpr float kCoinFlightSeconds = 1.0f;

GamaDataHandler& display() { return GamaDataHandler::instance.get("GamaDataHandler.instance"); }

void addToStored(platform::Store& store, const progress::IntKey& key, std::int32_t amount) {
    store.setInt(key.name, progress::addChecked(store.getInt(key.name), amount, key.name));
}

}  // namespace

bool GamePlayController::isGameOver() const {
    for (const engine::ObjectRef& cell : allVisibleGrids)
        if (puzzle::labelOf(cell.get("grid cell")).text.empty()) return false;
    return true;
}

// The levels of a category are played from cat_selection.cat_no (the next level and the
// ledger's advance use it), so the test whether a level counts asks the ledger of that
// same category.
bool GamePlayController::isFurthestLevel() {
    return state::LevelChoice::lvl_no == levelUnlockHandler::unlockUpto(world().store(), state::CategoryChoice::cat_no, world().log());
}

engine::Routine GamePlayController::showPannel() {
    namespace keys = progress::keys;
    isGameCompleted = true;
    co_await engine::Wait{kPanelDelaySeconds};

    GamaDataHandler& hud = display();
    platform::Store& store = world().store();

    // Only the first completion of the newest level counts; a replayed older one does not.
    // The saved values are the truth: the working copies follow them, so a copy that was
    // never loaded (a puzzle reached without the home screen) cannot wipe saved progress.
    const bool counted = isFurthestLevel();
    std::int32_t shownProgress = store.getInt(keys::Progress.name);
    if (counted) {
        state::DayTallies::Level = progress::addChecked(store.getInt(keys::Level.name), 1, keys::Level.name);
        store.setInt(keys::Level.name, state::DayTallies::Level);
        addToStored(store, keys::ExtraWord, hud.ExtraWordNo);
        addToStored(store, keys::LifeTimeExtraWord, hud.ExtraWordNo);
        shownProgress = progress::addChecked(shownProgress, kProgressStep, keys::Progress.name);
        state::DayTallies::progress = shownProgress;
        store.setInt(keys::Progress.name, shownProgress);
    }
    // A full bar pays and starts again, written with the level that filled it: the results
    // reach the store in one save, so a game killed in between loses neither.
    const bool barFull = shownProgress >= kProgressFull;
    if (barFull) {
        addToStored(store, keys::Coins, kBonusCoins);
        state::DayTallies::progress = 0;
        store.setInt(keys::Progress.name, 0);
    }
    if (counted) updateExperience(store);  // its save takes every write above at once

    // Every completion counts towards the interstitial, counted level or not.
    state::DayTallies::AdCount = progress::addChecked(state::DayTallies::AdCount, 1, "AdCount");
    const bool requestAd = state::DayTallies::AdCount >= kCompletionsPerInterstitial;
    if (requestAd) state::DayTallies::AdCount = 0;

    store.save();

    // The panel, its text and its bar from the same value, so they always agree; a paid bar
    // shows full.
    hud.nextLevelPopUp.get("nextLevelPopUp").setActive(true);
    hud.ProgressText.get("ProgressText").text = std::to_string(shownProgress) + "%";
    puzzle::partOf<engine::Image>(hud.ProgressSprite.get("ProgressSprite"), "Image").fillAmount =
        static_cast<float>(std::clamp(shownProgress, 0, kProgressFull)) /
        static_cast<float>(kProgressFull);
    hud.BonusImage.get("BonusImage").setActive(barFull);
    isProgressCompleted = barFull;

    // Last, so that nothing the ad service does can keep the level's results from the store.
    // The service may decline (no ad loaded, or one shown less than 30 s ago).
    if (requestAd) {
        if (FbAdHandler* ads = FbAdHandler::Instance.tryGet())
            ads->ShowInterstitialAd();
        else
            world().log().write("no ad service; interstitial skipped");
    }
}

void GamePlayController::moveToNextLevel() {
    platform::Store& store = world().store();
    const std::int32_t cat = state::CategoryChoice::cat_no;
    if (state::LevelChoice::lvl_no < state::CategoryLevels::totalNo) {
        // The next level is unlocked by finishing the furthest one only: replaying an older
        // level and moving on must not unlock a level the player has not reached.
        if (isFurthestLevel()) levelUnlockHandler::unlocknextLevel(store, cat, world().log());
        ReadXML::loadLevel(cat, state::LevelChoice::lvl_no + 1);
        state::CategoryLevels::unlockedLevel = levelUnlockHandler::unlockUpto(store, cat, world().log());
    } else {
        // The category's last level: it is played again and stays the furthest.
        ReadXML::loadLevel(cat, state::LevelChoice::lvl_no);
    }
}

void GamePlayController::leaveTo(const char* screen) {
    if (isProgressCompleted)
        startRoutine(flyBonusThenLoad(screen));
    else
        world().loadScreen(screen);
}

void GamePlayController::loadNextLevel() {
    SFXController::PlaySound("Click");
    ResetWholeGame();
    moveToNextLevel();
    leaveTo(screens::kPuzzle);
}

void GamePlayController::goBack() {
    SFXController::PlaySound("Click");
    ResetWholeGame();
    // The way back is asked for first: the level selection needs none of the level data, so
    // a level that fails to load must not keep the player on the finished puzzle.
    leaveTo(screens::kLevels);
    moveToNextLevel();
}

void GamePlayController::loadScene() {
    SFXController::PlaySound("Click");
    // The same level from the level file: during play the found extra words left the
    // level's lists, and a replay must offer them again.
    ResetWholeGame();
    ReadXML::loadLevel(state::CategoryChoice::cat_no, state::LevelChoice::lvl_no);
    leaveTo(screens::kPuzzle);
}

void GamePlayController::RateUs() {
    SFXController::PlaySound("Click");
    platform::AppServices* app = world().services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    app->openUrl(store_page::kStoreListingUrl);
}

engine::Routine GamePlayController::collectCoins() { return flyBonusThenLoad(screens::kPuzzle); }

engine::Routine GamePlayController::collectCoinsLevels() { return flyBonusThenLoad(screens::kLevels); }

engine::Routine GamePlayController::flyBonusThenLoad(std::string screen) {
    GamaDataHandler& hud = display();
    hud.nextLevelPopUp.get("nextLevelPopUp").setActive(false);
    // The bonus is stored already; the flight only shows it reaching the coin counter.
    const engine::Vec3 from = hud.BonusImage.get("BonusImage").position();
    if (CoinsManager* coins = CoinsManager::Instance.tryGet())
        coins->AddCoins(from, kFlyingCoins);
    else
        world().log().write("no coin flight on this screen; the bonus shows on the next one");
    co_await engine::Wait{kCoinFlightSeconds};
    world().loadScreen(std::move(screen));
}
