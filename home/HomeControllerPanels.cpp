// HomeController: the panel buttons, the exit dialog and its back key, the store page and the
// settings panel's sound switches.
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "home/HomeParts.h"
#include "home/HomeController.h"
#include "platform/AppServices.h"
#include "shared/StorePage.h"
#include "sound/SoundEffects.h"
#include "sound/SoundSwitches.h"

namespace {

platform::AppServices& appServices(engine::World& world) {
    platform::AppServices* app = world.services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    return *app;
}

}  // namespace

void HomeController::update() {
    if (!world().input().backKeyDown()) return;
    // The back key toggles the exit dialog whatever else is open.
    engine::GameObject& dialog = ExitApp.get("ExitApp");
    if (dialog.activeSelf()) {
        dialog.setActive(false);
        return;
    }
    dialog.setActive(true);
    ExitNo.get("ExitNo").picture = ExitYes_NotSelected;
    ExitYes.get("ExitYes").picture = ExitYes_NotSelected;
}

void HomeController::SettingBtnClicked() {
    SoundEffects::PlaySound("Click");
    home::show(setting_Panel, "setting_Panel", true);
}

void HomeController::categoryClicked() {
    SoundEffects::PlaySound("Click");
    home::show(category_Panel, "category_Panel", true);
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", false);
    home::show(Confirmation_Panel, "Confirmation_Panel", false);
    home::show(NotEnoughCoin, "NotEnoughCoin", false);
}

void HomeController::DailyQuestClicked() {
    SoundEffects::PlaySound("Click");
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", true);
}

void HomeController::CrossBtnClicked() {
    SoundEffects::PlaySound("Click");
    // The free-coins offer makes way for the daily reward only while that panel is up.
    const bool rewardWasOpen = dailyReward_Panel.get("dailyReward_Panel").activeSelf();
    home::show(setting_Panel, "setting_Panel", false);
    home::show(dailyChallenge_Panel, "dailyChallenge_Panel", false);
    home::show(category_Panel, "category_Panel", false);
    home::show(WatchAd, "WatchAd", false);
    home::show(dailyReward_Panel, "dailyReward_Panel", false);
    home::show(ExitApp, "ExitApp", false);
    if (rewardWasOpen) home::show(freeCoinsPanel, "freeCoinsPanel", true);
}

void HomeController::closeEnoughCoin() {
    SoundEffects::PlaySound("Click");
    home::show(NotEnoughCoin, "NotEnoughCoin", false);
}

void HomeController::closeConfirmation() {
    SoundEffects::PlaySound("Click");
    home::show(Confirmation_Panel, "Confirmation_Panel", false);
}

void HomeController::YesClicked() {
    SoundEffects::PlaySound("Click");
    ExitYes.get("ExitYes").picture = ExitYes_Selected;
    appServices(world()).quit();
}

void HomeController::NoClicked() {
    SoundEffects::PlaySound("Click");
    engine::Image& no = ExitNo.get("ExitNo");
    no.picture = no.picture == ExitYes_NotSelected ? ExitYes_Selected : ExitYes_NotSelected;
    home::show(ExitApp, "ExitApp", false);
}

void HomeController::RateUs() {
    SoundEffects::PlaySound("Click");
    appServices(world()).openUrl(store_page::kStoreListingUrl);
}

void HomeController::MusicClicked() { sound::toggleMusic(world().store(), switches()); }

void HomeController::SfxClicked() { sound::toggleEffects(world().store(), switches()); }

sound::SwitchImages HomeController::switches() const {
    return {Music, Sfx, MusicOn, MusicOff, SfxOn, SfxOff};
}
