/*
 * Runs the level list's locked dialog, loading overlay and return home. onCreated publishes the
 * component through the world, which is how LevelOpener reaches the dialog; update then watches
 * the overlay and the back key.
 */
#include "levels/LevelCarry.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"


void LevelCarry::onCreated() { world().live<LevelCarry>() = refAs<LevelCarry>(); }

void LevelCarry::start() {
    setDialogVisible(false);
    loadingScreen.get("LevelCarry.LoadingScreen").setActive(false);
    // Set last, because setDialogVisible above plays its click once this is true.
    isGameStarted = true;
}

void LevelCarry::update() {
    engine::GameObject& loading = loadingScreen.get("LevelCarry.LoadingScreen");
    // An overlay shown in frame 100 survives an update in frame 100 and goes in frame 101.
    if (loading.activeSelf() && world().frameCount() > loadingSince_) loading.setActive(false);
    if (world().input().backKeyDown()) goHome();
}

void LevelCarry::goHome() {
    loadingScreen.get("LevelCarry.LoadingScreen").setActive(true);
    loadingSince_ = world().frameCount();
    world().loadScreen(screens::kHome);
}

void LevelCarry::setDialogVisible(bool visible) {
    if (isGameStarted) SoundEffects::playEffect(world(), "Click");
    lockedLevelDialog.get("LevelCarry.ClrLevelPopUp").setActive(visible);
}

void LevelCarry::closeClicked() {
    SoundEffects::playEffect(world(), "Click");
    setDialogVisible(false);
}

void LevelCarry::goToCategories() {
    goHome();
    SoundEffects::playEffect(world(), "Click");
}

