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

// Turns a null service pointer into a MissingObject error, so yesClicked and rateUs never
// dereference null. The look-up happens on the click, so handlers that don't need the service work
// without it.
platform::AppServices& appServices(engine::World& world) {
    platform::AppServices* app = world.services().app;
    if (app == nullptr) throw engine::MissingObject("application services");
    return *app;
}

}  // namespace

void HomeController::update() {
    // The key is tested first, so frames without a back press look up no design object, and a
    // missing dialog or button raises its error only on a press.
    if (!world().input().backKeyDown()) return;
    // The back key toggles the exit dialog whatever else is open.
    engine::GameObject& dialog = exitDialog.get("ExitApp");
    if (dialog.activeSelf()) {
        dialog.setActive(false);
        return;
    }
    dialog.setActive(true);
    // yesClicked and noClicked can leave their picture changed, so each opening from here resets
    // both answers. The one unselected picture serves both buttons.
    exitNo.get("ExitNo").picture = exitYesUnselected;
    exitYes.get("ExitYes").picture = exitYesUnselected;
}

void HomeController::settingsClicked() {
    SoundEffects::playEffect(world(), "Click");
    home::show(settingsPanel, "setting_Panel", true);
}

void HomeController::openCategories() {
    SoundEffects::playEffect(world(), "Click");
    home::show(categoryPanel, "category_Panel", true);
    home::show(dailyChallengePanel, "dailyChallenge_Panel", false);
    home::show(confirmationPanel, "Confirmation_Panel", false);
    home::show(notEnoughCoinsPanel, "NotEnoughCoin", false);
}

void HomeController::dailyQuestClicked() {
    SoundEffects::playEffect(world(), "Click");
    home::show(dailyChallengePanel, "dailyChallenge_Panel", true);
}

void HomeController::closeClicked() {
    SoundEffects::playEffect(world(), "Click");
    // The free-coins offer makes way for the daily reward only while that panel is up.
    const bool rewardWasOpen = dailyRewardPanel.get("dailyReward_Panel").activeSelf();
    // The reward panel's state was read above because the hiding below clears it; read afterwards
    // it would be false, and the free-coins offer would never follow. The confirmation and
    // not-enough-coins panels are left alone here, as they have their own close handlers.
    home::show(settingsPanel, "setting_Panel", false);
    home::show(dailyChallengePanel, "dailyChallenge_Panel", false);
    home::show(categoryPanel, "category_Panel", false);
    home::show(watchAdDialog, "WatchAd", false);
    home::show(dailyRewardPanel, "dailyReward_Panel", false);
    home::show(exitDialog, "ExitApp", false);
    if (rewardWasOpen) home::show(freeCoinsPanel, "freeCoinsPanel", true);
}

void HomeController::closeNotEnoughCoins() {
    SoundEffects::playEffect(world(), "Click");
    home::show(notEnoughCoinsPanel, "NotEnoughCoin", false);
}

void HomeController::closeConfirmation() {
    SoundEffects::playEffect(world(), "Click");
    home::show(confirmationPanel, "Confirmation_Panel", false);
}

void HomeController::yesClicked() {
    SoundEffects::playEffect(world(), "Click");
    exitYes.get("ExitYes").picture = exitYesSelected;
    appServices(world()).quit();
}

void HomeController::noClicked() {
    SoundEffects::playEffect(world(), "Click");
    engine::Image& no = exitNo.get("ExitNo");
    // Flips between the two pictures: after a back-key opening the picture is the unselected one,
    // so this click shows the selected one. A second click without that reset flips it back.
    no.picture = no.picture == exitYesUnselected ? exitYesSelected : exitYesUnselected;
    home::show(exitDialog, "ExitApp", false);
}

void HomeController::rateUs() {
    SoundEffects::playEffect(world(), "Click");
    appServices(world()).openUrl(store_page::kStoreListingUrl);
}

void HomeController::musicClicked() { sound::toggleMusic(world(), switches()); }

void HomeController::sfxClicked() { sound::toggleEffects(world(), switches()); }

