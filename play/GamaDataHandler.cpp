/*
 * Handles the buttons, counters and panels around the puzzle, and the ways out of it. The back key
 * and the back button meet in leaveLevel(), which asks GamePlayController before it resets the
 * game and loads the level screen. A watched video starts in watchAdClicked(), and its answer
 * comes back later through OnRewardAdSuccess() or OnAdClosed(). Coins and sound switches live in
 * the store, and the labels only mirror them.
 */
#include "play/GamaDataHandler.h"

#include <string>

#include "ads/WatchAdOffer.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "play/GamePlayController.h"
#include "progress/SavedKeys.h"
#include "shared/ScreenNames.h"
#include "sound/SFXController.h"
#include "sound/SoundSwitches.h"

engine::Ref<GamaDataHandler> GamaDataHandler::instance;

// A later screen's handler takes over the static handle here.
void GamaDataHandler::onCreated() { instance = refAs<GamaDataHandler>(); }

void GamaDataHandler::start() {
    nextLevelPopUp.get("nextLevelPopUp").setActive(false);
    WatchAd_Panel.get("WatchAd_Panel").setActive(false);
    Setting_Panel.get("Setting_Panel").setActive(false);
    SetCoinText();
    ProgressText.get("ProgressText").text.clear();
    // The count belongs to one visit of the screen and is not read from the store, so it starts
    // from 0 here.
    ExtraWordNo = 0;
    ExtraWordCount.get("ExtraWordCount").text = std::to_string(ExtraWordNo);
    sound::showSwitches(world().store(), switches());
}

void GamaDataHandler::update() {
    if (!world().input().backKeyDown()) return;
    // Only the level-complete panel holds the key back; with the settings or the video dialog open
    // it still leads to leaveLevel().
    if (nextLevelPopUp.get("nextLevelPopUp").activeSelf()) return;
    leaveLevel();
}

void GamaDataHandler::SetCoinText() {
    // A missing key reads as 0, so a new store shows "0".
    CoinText.get("CoinText").text = std::to_string(world().store().getInt(progress::keys::Coins.name));
}

void GamaDataHandler::SettingVisiblity(bool visiblity) {
    SFXController::PlaySound("Click");
    Setting_Panel.get("Setting_Panel").setActive(visiblity);
}

void GamaDataHandler::MusicClicked() { sound::toggleMusic(world().store(), switches()); }

void GamaDataHandler::SfxClicked() { sound::toggleEffects(world().store(), switches()); }

void GamaDataHandler::backBtnClicked() {
    SFXController::PlaySound("Click");
    leaveLevel();
}

void GamaDataHandler::leaveLevel() {
    GamePlayController& game = GamePlayController::Instance.get("GamePlayController.Instance");
    // Once the panel's way on is taken (its bonus may still be flying, its next level is
    // loaded), the back key and button must not reset the level it loaded.
    if (!game.beginLeaving()) return;
    game.ResetWholeGame();
    world().loadScreen(screens::kLevels);
}

void GamaDataHandler::AddCoin() {
    SFXController::PlaySound("Click");
    watchAdOffer().show(WatchAdOffer::Content::Offer);
}

void GamaDataHandler::CrossClicked() {
    SFXController::PlaySound("Click");
    watchAdOffer().hide();
}

void GamaDataHandler::watchAdClicked() {
    SFXController::PlaySound("Click");
    GamePlayController& game = GamePlayController::Instance.get("GamePlayController.Instance");
    game.EnoughCoinPanel.get("EnoughCoinPanel").setActive(false);
    // The callbacks get a handle rather than `this`, since the answer may come after this screen
    // is gone. Each also carries a WatchAdOffer function that needs no GamaDataHandler.
    const engine::Ref<GamaDataHandler> self = refAs<GamaDataHandler>();
    watchAdOffer().watch(world(),
                         WatchAdOffer::bound(self, &GamaDataHandler::OnRewardAdSuccess,
                                             &WatchAdOffer::payForGoneScreen),
                         WatchAdOffer::bound(self, &GamaDataHandler::OnAdClosed,
                                             &WatchAdOffer::closedForGoneScreen));
}

// A video closed early pays nothing and leaves only a log line.
void GamaDataHandler::OnAdClosed() { world().log().write("Ad closed in between"); }

void GamaDataHandler::OnRewardAdSuccess() {
    // Saved before anything is shown, so that a broken label cannot cost the player coins.
    const std::int32_t coins = WatchAdOffer::payReward(world());
    // Shows the number payReward() returned, so the store is not read again.
    CoinText.get("CoinText").text = std::to_string(coins);
    WatchAdOffer::flyCoins();
}

WatchAdOffer GamaDataHandler::watchAdOffer() const {
    // All four are ObjectRefs matched by position, so a swapped pair would still compile and show
    // the wrong panel.
    return {WatchAd_Panel, WatchAdPanel, NoInternetAvailable, NoVideoAvailable};
}

sound::SwitchImages GamaDataHandler::switches() const {
    // Matched by position as well: the on and off pictures share one type, so keep this order in
    // step with SwitchImages.
    return {Music, Sfx, MusicOn, MusicOff, SfxOn, SfxOff};
}

// Drops just the static handle; the component itself is not touched.
void GamaDataHandler::reset() { instance = {}; }
