#include "play/PuzzleHud.h"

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

engine::Ref<PuzzleHud> PuzzleHud::instance;

void PuzzleHud::onCreated() { instance = refAs<PuzzleHud>(); }

void PuzzleHud::start() {
    nextLevelPopUp.get("nextLevelPopUp").setActive(false);
    WatchAd_Panel.get("WatchAd_Panel").setActive(false);
    Setting_Panel.get("Setting_Panel").setActive(false);
    SetCoinText();
    ProgressText.get("ProgressText").text.clear();
    ExtraWordNo = 0;
    ExtraWordCount.get("ExtraWordCount").text = std::to_string(ExtraWordNo);
    sound::showSwitches(world().store(), switches());
}

void PuzzleHud::update() {
    if (!world().input().backKeyDown()) return;
    if (nextLevelPopUp.get("nextLevelPopUp").activeSelf()) return;
    leaveLevel();
}

void PuzzleHud::SetCoinText() {
    CoinText.get("CoinText").text = std::to_string(world().store().getInt(progress::keys::Coins.name));
}

void PuzzleHud::SettingVisiblity(bool visiblity) {
    SoundEffects::PlaySound("Click");
    Setting_Panel.get("Setting_Panel").setActive(visiblity);
}

void PuzzleHud::MusicClicked() { sound::toggleMusic(world().store(), switches()); }

void PuzzleHud::SfxClicked() { sound::toggleEffects(world().store(), switches()); }

void PuzzleHud::backBtnClicked() {
    SoundEffects::PlaySound("Click");
    leaveLevel();
}

void PuzzleHud::leaveLevel() {
    PuzzleController& game = PuzzleController::Instance.get("PuzzleController.Instance");
    // Once the panel's way on is taken (its bonus may still be flying, its next level is
    // loaded), the back key and button must not reset the level it loaded.
    if (!game.beginLeaving()) return;
    game.ResetWholeGame();
    world().loadScreen(screens::kLevels);
}

void PuzzleHud::AddCoin() {
    SoundEffects::PlaySound("Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void PuzzleHud::CrossClicked() {
    SoundEffects::PlaySound("Click");
    watchAdOffer().hide();
}

void PuzzleHud::watchAdClicked() {
    SoundEffects::PlaySound("Click");
    PuzzleController& game = PuzzleController::Instance.get("PuzzleController.Instance");
    game.EnoughCoinPanel.get("EnoughCoinPanel").setActive(false);
    const engine::Ref<PuzzleHud> self = refAs<PuzzleHud>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &PuzzleHud::OnRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &PuzzleHud::OnAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

void PuzzleHud::OnAdClosed() { world().log().write("Ad closed in between"); }

void PuzzleHud::OnRewardAdSuccess() {
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    const std::int32_t coins = WatchAdOffer::payReward(world());
    CoinText.get("CoinText").text = std::to_string(coins);
    WatchAdOffer::flyCoins();
}

WatchAdOffer PuzzleHud::watchAdOffer() const {
    return {WatchAd_Panel, WatchAdPanel, NoInternetAvailable, NoVideoAvailable};
}

sound::SwitchImages PuzzleHud::switches() const {
    return {Music, Sfx, MusicOn, MusicOff, SfxOn, SfxOff};
}

void PuzzleHud::reset() { instance = {}; }
