// btnLogic: the panel buttons, the exit dialog and its back key, the store page and the
// settings panel's sound switches.
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "home/HomeParts.h"
#include "home/btnLogic.h"
#include "platform/AppServices.h"
#include "shared/StorePage.h"
#include "sound/SFXController.h"
#include "sound/SoundSwitches.h"

namespace {

// Throws MissingObject when the services hold no app pointer, so quit() and openUrl() are not
// called through null.
platform::AppServices& appServices(engine::World& world) {
    platform::AppServices* app = world.services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    return *app;
}

}  // namespace

// The dialog's own active flag is the only state kept here. After NoClicked or CrossBtnClicked has
// hidden it, the next back key therefore opens it again.
void btnLogic::update() {
    if (!world().input().backKeyDown()) return;
    // The back key toggles the exit dialog whatever else is open.
    engine::GameObject& dialog = ExitApp.get("ExitApp");
    if (dialog.activeSelf()) {
        dialog.setActive(false);
        return;
    }
    dialog.setActive(true);
    // Both answers start unselected at each opening, because YesClicked and NoClicked change these
    // pictures and don't put them back. One picture pair serves both buttons.
    ExitNo.get("ExitNo").picture = ExitYes_NotSelected;
    ExitYes.get("ExitYes").picture = ExitYes_NotSelected;
}

void btnLogic::SettingBtnClicked() {
    SFXController::PlaySound("Click");
    home::show(setting_Panel, "setting_Panel", true);
}

void btnLogic::categoryClicked() {
    SFXController::PlaySound("Click");
    home::show(category_Panel, "category_Panel", true);
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", false);
    // CrossBtnClicked hides neither this dialog nor NotEnoughCoin, so one left open would still be
    // active when the categories come up again.
    home::show(Confirmation_Panel, "Confirmation_Panel", false);
    home::show(NotEnoughCoin, "NotEnoughCoin", false);
}

void btnLogic::DailyQuestClicked() {
    SFXController::PlaySound("Click");
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", true);
}

void btnLogic::CrossBtnClicked() {
    SFXController::PlaySound("Click");
    // The free-coins offer makes way for the daily reward only while that panel is up.
    const bool rewardWasOpen = dailyReward_Panel.get("dailyReward_Panel").activeSelf();
    home::show(setting_Panel, "setting_Panel", false);
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", false);
    home::show(category_Panel, "category_Panel", false);
    home::show(WatchAd, "WatchAd", false);
    // Must follow the activeSelf() read above, or rewardWasOpen would be false and the offer would
    // stay hidden. A closeRewardPanelAfter routine still waiting finds the panel inactive and
    // ends.
    home::show(dailyReward_Panel, "dailyReward_Panel", false);
    home::show(ExitApp, "ExitApp", false);
    if (rewardWasOpen) home::show(freeCoinsPanel, "freeCoinsPanel", true);
}

void btnLogic::closeEnoughCoin() {
    SFXController::PlaySound("Click");
    home::show(NotEnoughCoin, "NotEnoughCoin", false);
}

void btnLogic::closeConfirmation() {
    SFXController::PlaySound("Click");
    home::show(Confirmation_Panel, "Confirmation_Panel", false);
}

void btnLogic::YesClicked() {
    SFXController::PlaySound("Click");
    ExitYes.get("ExitYes").picture = ExitYes_Selected;
    appServices(world()).quit();
}

void btnLogic::NoClicked() {
    SFXController::PlaySound("Click");
    engine::Image& no = ExitNo.get("ExitNo");
    // Flips the picture: after a back-key opening it is ExitYes_NotSelected, so this click sets
    // ExitYes_Selected, and the next such opening resets it.
    no.picture = no.picture == ExitYes_NotSelected ? ExitYes_Selected : ExitYes_NotSelected;
    home::show(ExitApp, "ExitApp", false);
}

void btnLogic::RateUs() {
    SFXController::PlaySound("Click");
    appServices(world()).openUrl(store_page::kStoreListingUrl);
}

void btnLogic::MusicClicked() { sound::toggleMusic(world().store(), switches()); }

void btnLogic::SfxClicked() { sound::toggleEffects(world().store(), switches()); }

// Values go in by position, so this order must match SwitchImages. Swapping two of the same type,
// such as MusicOn and MusicOff, would still compile.
sound::SwitchImages btnLogic::switches() const {
    return {Music, Sfx, MusicOn, MusicOff, SfxOn, SfxOff};
}
