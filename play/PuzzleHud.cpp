#include "play/PuzzleHud.h"

#include "engine/ui/Button.h"

#include <string>

#include "ads/WatchAdOffer.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "play/PuzzleController.h"
#include "progress/SavedKeys.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"
#include "sound/SoundSwitches.h"
#include "state/DailyChoice.h"

void PuzzleHud::onCreated() { of(world()) = refAs<PuzzleHud>(); }

engine::Ref<PuzzleHud>& PuzzleHud::of(engine::World& world) { return world.live<PuzzleHud>(); }

void PuzzleHud::start() {
    nextLevelPopUp.get("nextLevelPopUp").setActive(false);
    watchAdDialog.get("WatchAd_Panel").setActive(false);
    settingsPanel.get("Setting_Panel").setActive(false);
    setCoinText();
    progressText.get("ProgressText").text.clear();
    extraWordsFound = 0;
    showExtraWordCount();
    sound::showSwitches(world().store(), switches());
}

void PuzzleHud::showExtraWordCount() {
    engine::TextLabel& count = extraWordCount.get("ExtraWordCount");
    count.text = std::to_string(extraWordsFound);
    // The badge tells of words found: none shows no badge at all.
    if (const engine::ObjectRef badge = count.gameObject().parent()) badge->setActive(extraWordsFound > 0);
}

void PuzzleHud::update() {
    if (!world().input().backKeyDown()) return;
    if (nextLevelPopUp.get("nextLevelPopUp").activeSelf()) return;
    // The back key goes only where the back arrow would: not while the puzzle's input is off
    // (between the last answer and the level's panel above all, where leaving would lose the
    // level's count and the coins of a hint that finished it).
    if (const PuzzleController* game = PuzzleController::of(world()).tryGet(); game != nullptr) {
        const engine::GameObject* arrow = game->backBtn.tryGet();
        const auto* button = arrow != nullptr ? arrow->getComponent<engine::Button>() : nullptr;
        if (button != nullptr && !button->interactable) return;
    }
    leaveLevel();
}

void PuzzleHud::setCoinText() {
    coinText.get("CoinText").text = std::to_string(world().store().getInt(progress::keys::Coins.name));
}

void PuzzleHud::setSettingsVisible(bool visible) {
    SoundEffects::playEffect(world(), "Click");
    settingsPanel.get("Setting_Panel").setActive(visible);
}

void PuzzleHud::musicClicked() { sound::toggleMusic(world(), switches()); }

void PuzzleHud::sfxClicked() { sound::toggleEffects(world(), switches()); }

void PuzzleHud::backBtnClicked() {
    SoundEffects::playEffect(world(), "Click");
    leaveLevel();
}

void PuzzleHud::leaveLevel() {
    PuzzleController& game = PuzzleController::of(world()).get("PuzzleController");
    // Once the panel's way on is taken (its bonus may still be flying, its next level is
    // loaded), the back key and button must not reset the level it loaded.
    if (!game.levelEnd().beginLeaving()) return;
    game.resetWholeGame();
    // The daily puzzle came from the home screen and goes back there.
    world().loadScreen(state::DailyChoice::of(world()).playing ? screens::kHome : screens::kLevels);
}

void PuzzleHud::addCoinsClicked() {
    SoundEffects::playEffect(world(), "Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void PuzzleHud::closeWatchAdClicked() {
    SoundEffects::playEffect(world(), "Click");
    watchAdOffer().hide();
}

void PuzzleHud::watchAdClicked() {
    SoundEffects::playEffect(world(), "Click");
    PuzzleController& game = PuzzleController::of(world()).get("PuzzleController");
    game.notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(false);
    const engine::Ref<PuzzleHud> self = refAs<PuzzleHud>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &PuzzleHud::onRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &PuzzleHud::onAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

void PuzzleHud::onAdClosed() { world().log().write("Ad closed in between"); }

void PuzzleHud::onRewardAdSuccess() {
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    const std::int32_t coins = WatchAdOffer::payReward(world());
    coinText.get("CoinText").text = std::to_string(coins);
    WatchAdOffer::flyCoins(world());
}


