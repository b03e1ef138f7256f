#include "play/LevelCompletion.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/GameAds.h"
#include "content/LevelFile.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/TextLabel.h"
#include "platform/AppServices.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "play/DailyResult.h"
#include "play/FoundWordMotion.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "progress/Coins.h"
#include "progress/Counters.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "shared/CoinFlight.h"
#include "shared/ScreenNames.h"
#include "shared/StorePage.h"
#include "sound/HapticsSwitch.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DailyChoice.h"
#include "state/DayTallies.h"
#include "state/LevelChoice.h"

namespace {

constexpr float kPanelDelaySeconds = 0.3f;
constexpr std::int32_t kProgressStep = 20;
constexpr std::int32_t kProgressFull = 100;
// The panel's motion, inside its first second: the three stars in turn, then the bar.
constexpr float kStarSeconds = 0.16f;
constexpr float kStarsFrom = 0.15f;
constexpr float kStarPopFrom = 0.3f;  // a star's drawn size as it starts to pop
constexpr float kBarFrom = 0.55f;
constexpr float kBarSeconds = 0.45f;
constexpr std::int32_t kBonusCoins = 50;
constexpr std::int32_t kCompletionsPerInterstitial = 3;
constexpr std::int32_t kFlyingCoins = 3;
constexpr float kCoinFlightSeconds = 1.0f;

PuzzleHud& display(engine::World& world) { return PuzzleHud::of(world).get("PuzzleHud"); }

}  // namespace

engine::World& LevelCompletion::world() const { return puzzle_.world(); }

void LevelCompletion::endIfComplete() {
    if (puzzle_.session().answersLeft.empty() || puzzle_.grid().isFull()) endOnce();
}

void LevelCompletion::endOnce() {
    if (puzzle_.isGameCompleted) return;
    puzzle_.swipe().removeListener();
    puzzle_.startRoutine(showLevelPanel());
}

// The levels of a category are played from CategoryOpener.categoryNumber (the next level and the
// ledger's advance use it), so the test whether a level counts asks the ledger of that
// same category.
bool LevelCompletion::isFurthestLevel() {
    return state::LevelChoice::of(world()).levelNumber == UnlockLedger::unlockUpto(world().store(), state::CategoryChoice::of(world()).categoryNumber, world().log());
}

engine::Routine LevelCompletion::showLevelPanel() {
    puzzle_.isGameCompleted = true;
    panelWholeAt_ = -1;
    scheduleCelebration();
    co_await engine::Wait{kPanelDelaySeconds};

    // The daily puzzle has its own end: the categories' ledger and counters stay untouched.
    if (state::DailyChoice::of(world()).playing) {
        if (DailyResult* daily = puzzle::named(world(), "DailyResult").getComponent<DailyResult>()) daily->solved();
        co_return;
    }
    const std::int32_t barBefore = world().store().getInt(progress::keys::Progress.name);
    const std::int32_t shownProgress = countLevel(barBefore);
    const bool requestAd = countTowardsInterstitial();
    showPanel(barBefore, shownProgress, shownProgress >= kProgressFull);

    // Last, so that nothing the ad service does can keep the level's results from the store.
    // The service may decline (no ad loaded, or one shown less than 30 s ago).
    if (requestAd) {
        if (GameAds* ads = GameAds::of(world()).tryGet())
            ads->showInterstitialAd();
        else
            world().log().write("no ad service; interstitial skipped");
    }
}

void LevelCompletion::scheduleCelebration() {
    // The solved grid celebrates once its last letter is in; the panel, at the rules' time,
    // fades in over it while it still waves, the burst's stars over the panel.
    const double start = std::max(world().time(), puzzle_.grid().lettersLandAt() + FoundWordMotion::kPopSeconds);
    const engine::Ref<PuzzleController> self = puzzle_.refAs<PuzzleController>();
    world().tweens()
        .value(puzzle_.object(), 0, 1, std::max(0.01f, static_cast<float>(start - world().time())), [](float) {})
        .onComplete([self] {
            if (PuzzleController* c = self.tryGet()) c->levelEnd().celebrateFinishedGrid();
        });
}

std::int32_t LevelCompletion::countLevel(std::int32_t barBefore) {
    namespace keys = progress::keys;
    PuzzleHud& hud = display(world());
    platform::Store& store = world().store();
    const std::int32_t cat = state::CategoryChoice::of(world()).categoryNumber;

    // Only the first completion of the newest level counts; a replayed older one does not.
    // Counting advances the ledger past the level at once, so the level can never count
    // again: not on a replay, not after a quit or a kill on this panel, and the category's
    // last level too (its ledger entry then names one past the last, which opens the last).
    // The saved values are the truth: the working copies follow them, so a copy that was
    // never loaded (a puzzle reached without the home screen) cannot wipe saved progress.
    const bool counted = isFurthestLevel();
    std::int32_t shownProgress = barBefore;
    std::int32_t level = 0, extraWordTotal = 0, lifeTimeExtraWords = 0;
    if (counted) {
        // Every new value is worked out before the first write.
        level = progress::addSaturated(store.getInt(keys::Level.name), 1);
        extraWordTotal = progress::addSaturated(store.getInt(keys::ExtraWord.name), hud.extraWordsFound);
        lifeTimeExtraWords = progress::addSaturated(store.getInt(keys::LifeTimeExtraWord.name), hud.extraWordsFound);
        shownProgress = progress::addSaturated(shownProgress, kProgressStep);
    }
    const bool barFull = shownProgress >= kProgressFull;
    // The level's results, the ledger's advance and a full bar's bonus reach the store in
    // one save, so a game killed in between loses none and counts none twice.
    const auto results = [&] {
        if (counted) {
            store.setInt(keys::Level.name, level);
            store.setInt(keys::ExtraWord.name, extraWordTotal);
            store.setInt(keys::LifeTimeExtraWord.name, lifeTimeExtraWords);
            writeExperience(store);
            UnlockLedger::raiseUnsaved(store, cat, world().log());
        }
        store.setInt(keys::Progress.name, barFull ? 0 : shownProgress);
    };
    if (barFull) {
        progress::Coins::of(world()).credit(kBonusCoins, results);
    } else if (counted) {
        results();
        store.save();
    }
    if (counted) {
        state::DayTallies::of(world()).levelsToday = level;
        state::CategoryLevels::of(world()).unlockedLevel = UnlockLedger::unlockUpto(store, cat, world().log());
    }
    state::DayTallies::of(world()).progress = barFull ? 0 : shownProgress;
    return shownProgress;
}

bool LevelCompletion::countTowardsInterstitial() {
    // Counted level or not.
    std::int32_t& levelsSinceAd = state::DayTallies::of(world()).levelsSinceAd;
    levelsSinceAd = progress::addSaturated(levelsSinceAd, 1);
    const bool requestAd = levelsSinceAd >= kCompletionsPerInterstitial;
    if (requestAd) levelsSinceAd = 0;
    return requestAd;
}

void LevelCompletion::showPanel(std::int32_t barBefore, std::int32_t shownProgress, bool barFull) {
    // The panel, its text and its bar from the same value, so they always agree; a paid bar
    // shows full.
    PuzzleHud& hud = display(world());
    engine::GameObject& panel = hud.nextLevelPopUp.get("nextLevelPopUp");
    panel.setActive(true);
    settleGridUnder(panel);
    hud.progressText.get("ProgressText").text = std::to_string(shownProgress) + "%";
    puzzle::partOf<engine::Image>(hud.progressSprite.get("ProgressSprite"), "Image").fillAmount =
        static_cast<float>(std::clamp(shownProgress, 0, kProgressFull)) /
        static_cast<float>(kProgressFull);
    hud.bonusImage.get("BonusImage").setActive(barFull);
    puzzle_.isProgressCompleted = barFull;
    showPanelMotion(barBefore, shownProgress);
}

bool LevelCompletion::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

std::int32_t LevelCompletion::nextLevelNumber() const {
    // After the category's last level it is played again.
    const std::int32_t lvl = state::LevelChoice::of(world()).levelNumber;
    return lvl < state::CategoryLevels::of(world()).totalNo ? lvl + 1 : lvl;
}

void LevelCompletion::moveToNextLevel() {
    // The ledger moved on when the level was counted, at its panel: moving on only loads.
    const std::int32_t cat = state::CategoryChoice::of(world()).categoryNumber;
    LevelFile::loadLevel(world(), cat, nextLevelNumber());
    state::CategoryLevels::of(world()).unlockedLevel = UnlockLedger::unlockUpto(world().store(), cat, world().log());
}

void LevelCompletion::leaveTo(const char* screen) {
    if (puzzle_.isProgressCompleted)
        puzzle_.startRoutine(flyBonusThenLoad(screen));
    else
        world().loadScreen(screen);
}

void LevelCompletion::loadNextLevel() {
    if (leaving_) return;
    SoundEffects::playEffect(world(), "Click");
    // A level that cannot be read changes nothing: the player stays on this panel.
    LevelFile::requireLevel(world(), state::CategoryChoice::of(world()).categoryNumber, nextLevelNumber());
    beginLeaving();
    puzzle_.resetWholeGame();
    moveToNextLevel();
    leaveTo(screens::kPuzzle);
}

void LevelCompletion::goBack() {
    if (!beginLeaving()) return;
    SoundEffects::playEffect(world(), "Click");
    puzzle_.resetWholeGame();
    // The way back is asked for first: the level selection needs none of the level data, so
    // a level that fails to load must not keep the player on the finished puzzle.
    leaveTo(screens::kLevels);
    moveToNextLevel();
}

void LevelCompletion::loadScene() {
    if (leaving_) return;
    SoundEffects::playEffect(world(), "Click");
    // The same level from the level file: during play the found extra words left the
    // level's lists, and a replay must offer them again.
    LevelFile::requireLevel(world(), state::CategoryChoice::of(world()).categoryNumber, state::LevelChoice::of(world()).levelNumber);
    beginLeaving();
    puzzle_.resetWholeGame();
    LevelFile::loadLevel(world(), state::CategoryChoice::of(world()).categoryNumber, state::LevelChoice::of(world()).levelNumber);
    leaveTo(screens::kPuzzle);
}

void LevelCompletion::rateUs() {
    SoundEffects::playEffect(world(), "Click");
    platform::AppServices* app = world().services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    app->openUrl(store_page::kStoreListingUrl);
}

engine::Routine LevelCompletion::collectCoins() { return flyBonusThenLoad(screens::kPuzzle); }

engine::Routine LevelCompletion::collectCoinsLevels() { return flyBonusThenLoad(screens::kLevels); }

engine::Routine LevelCompletion::flyBonusThenLoad(std::string screen) {
    PuzzleHud& hud = display(world());
    hud.nextLevelPopUp.get("nextLevelPopUp").setActive(false);
    // The bonus is stored already; the flight only shows it reaching the coin counter.
    const engine::Vec3 from = hud.bonusImage.get("BonusImage").position();
    if (CoinFlight* coins = world().live<CoinFlight>().tryGet())
        coins->addCoins(from, kFlyingCoins);
    else
        world().log().write("no coin flight on this screen; the bonus shows on the next one");
    co_await engine::Wait{kCoinFlightSeconds};
    world().loadScreen(std::move(screen));
}

void LevelCompletion::celebrateFinishedGrid() {
    SoundEffects::playEffect(world(), "LevelComplete");
    sound::pulse(world(), 90);  // a phone's buzz with the fanfare
    FoundWordMotion motion(world());
    motion.celebrate(puzzle_.grid().allVisibleGrids);
    // Under a panel already whole only the burst flies (see settleGridUnder).
    if (panelWholeAt_ >= 0 && world().time() >= panelWholeAt_) motion.settle(puzzle_.grid().allVisibleGrids, 0);
}

void LevelCompletion::settleGridUnder(engine::GameObject& panel) {
    // The grid waves on under the panel only while its dim fades in: once the dim is whole
    // the wave ends (by the time the card is grown), so that the grid, the dim and the card
    // stay still beneath the panel's own motion and the burst, and are drawn once, not every
    // frame (at a phone's size the dim and the card are most of a frame's cost).
    const engine::PanelMotion* motion = panel.getComponent<engine::PanelMotion>();
    const float seconds = motion != nullptr ? motion->seconds : 0.2f;
    panelWholeAt_ = world().time() + seconds * 0.75;
    const engine::Ref<PuzzleController> self = puzzle_.refAs<PuzzleController>();
    world().tweens()
        .value(puzzle_.object(), 0, 1, seconds * 0.75f, [](float) {})
        .onComplete([self, seconds] {
            if (PuzzleController* c = self.tryGet())
                FoundWordMotion(c->world()).settle(c->grid().allVisibleGrids, seconds * 0.25f);
        });
}

void LevelCompletion::showPanelMotion(std::int32_t barBefore, std::int32_t barNow) {
    engine::Tweens& tweens = world().tweens();
    // Each star starts unseen and small, then pops to its size, left to right.
    int k = 0;
    for (const char* name : {"StarLeft", "StarMiddle", "StarRight"}) {
        const engine::ObjectRef star = world().find(name);
        const float delay = kStarsFrom + kStarSeconds * static_cast<float>(k++);
        if (!star) continue;
        engine::Look look = star->look();
        look.alpha = 0;
        look.scale = kStarPopFrom;
        star->setLook(look);
        tweens.fade(star, 1, kStarSeconds * 0.5f).from(0).setDelay(delay).setEase(engine::Ease::Linear);
        tweens.lookScale(star, 1, kStarSeconds * 2).from(kStarPopFrom).setDelay(delay).setEase(engine::Ease::OutBack);
    }
    const engine::ObjectRef bar = display(world()).progressSprite;
    if (!bar.alive()) return;
    const auto share = [](std::int32_t p) {
        return static_cast<float>(std::clamp(p, 0, kProgressFull)) / static_cast<float>(kProgressFull);
    };
    engine::Look look = bar->look();
    look.fill = share(barBefore);
    bar->setLook(look);
    tweens.value(bar, share(barBefore), share(barNow), kBarSeconds, [bar](float v) {
             if (!bar.alive()) return;
             engine::Look l = bar->look();
             l.fill = v;
             bar->setLook(l);
         })
        .setDelay(kBarFrom)
        .setEase(engine::Ease::OutCubic)
        .onComplete([bar] {
            if (!bar.alive()) return;
            engine::Look l = bar->look();
            l.fill = -1;  // the image's own fill, the rules' value, from here on
            bar->setLook(l);
        });
}

void LevelCompletion::writeExperience(platform::Store& store) {
    namespace keys = progress::keys;
    std::int32_t experience = 2;
    // No save between the reads and the writes: the level end's own writes are pending
    // here, and a save now would make them durable without the experience of the same level
    // (a process killed in between left a level counted in "Progress" but not here).
    if (store.hasKey(keys::experience.name))
        experience = progress::addSaturated(store.getInt(keys::experience.name), 2);
    const std::int32_t daily = store.getInt(keys::DailyIntelligence.name);
    store.setInt(keys::experience.name, experience);
    store.setInt(keys::DailyIntelligence.name,
                 progress::addSaturated(daily, 2));
}

void LevelCompletion::updateExperience(platform::Store& store) {
    writeExperience(store);
    store.save();
}
