#pragma once
#include <cstdint>
#include <string>

#include "engine/Routine.h"

namespace engine {
class GameObject;
class World;
}

namespace platform {
class Store;
}

class PuzzleController;

// The level's end: the level-complete panel with its bookkeeping (the day's level count, the
// extra-word totals, experience, the progress bar and its bonus, the interstitial count) and
// the panel's ways on: the next level, the level selection, a replay, the store page.
class LevelCompletion {
public:
    explicit LevelCompletion(PuzzleController& puzzle) : puzzle_(puzzle) {}

    // Starts the level-end routine, once, when no answer is left or the grid is full.
    void endIfComplete();
    // Starts the level-end routine unless it has started: input goes off for good.
    void endOnce();
    // The level-complete panel and the bookkeeping of a finished level.
    engine::Routine showLevelPanel();
    // The level panel's motion (drawing only): its stars one by one, its bar from before.
    void showPanelMotion(std::int32_t barBefore, std::int32_t barNow);
    // Ends the grid's wave once the panel's dim is whole (see panelWholeAt_).
    void settleGridUnder(engine::GameObject& panel);

    // The level-complete panel's buttons.
    void loadNextLevel();
    void goBack();
    void loadScene();
    void rateUs();
    // The bonus coins fly from the panel, then the next level or the level selection loads.
    engine::Routine collectCoins();
    engine::Routine collectCoinsLevels();

    // Ends the level for a way out (a panel button, the back button or key): true the first
    // time; false once a way out has been taken, so a second click, a second finger or a back
    // key during the bonus flight does nothing.
    bool beginLeaving();
    bool leaving() const { return leaving_; }

    // Adds 2 to "experience" (2 when missing) and 2 to "DailyInteligence"; saves.
    static void updateExperience(platform::Store& store);
    // Its writes without the save, for the level end's one save.
    static void writeExperience(platform::Store& store);

private:
    // The finished grid celebrates once its last letter is in; the panel fades in over it.
    void scheduleCelebration();
    // A counted level's results and a full bar's bonus, in the store, in one save; the day's
    // tallies follow. Returns the bar's value to show.
    std::int32_t countLevel(std::int32_t barBefore);
    // Shows the panel, its text and its bar from the same value, so they always agree.
    void showPanel(std::int32_t barBefore, std::int32_t shown, bool barFull);
    // Every completion counts towards the interstitial; true when one is due now.
    bool countTowardsInterstitial();
    void celebrateFinishedGrid();
    // The finished level is the furthest unlocked one of the category it was loaded from.
    bool isFurthestLevel();
    // Ledger and level data for the level after this one (the same one after the last).
    void moveToNextLevel();
    // Loads the screen, after the bonus flight when this level filled the progress bar.
    void leaveTo(const char* screen);
    engine::Routine flyBonusThenLoad(std::string screen);
    // The level a move on loads: the next one, or this one again after the category's last.
    std::int32_t nextLevelNumber() const;
    engine::World& world() const;

    PuzzleController& puzzle_;
    bool leaving_ = false;
    // When this level's panel has its dim whole (below 0: no panel yet); the grid waves
    // only before then.
    double panelWholeAt_ = -1;
};
