#include "levels/LevelCarry.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"

engine::Ref<LevelCarry> LevelCarry::instance;

void LevelCarry::onCreated() { instance = refAs<LevelCarry>(); }

void LevelCarry::start() {
    DialogVisiblity(false);
    LoadingScreen.get("LevelCarry.LoadingScreen").setActive(false);
    isGameStarted = true;
}

void LevelCarry::update() {
    engine::GameObject& loading = LoadingScreen.get("LevelCarry.LoadingScreen");
    if (loading.activeSelf() && world().frameCount() > loadingSince_) loading.setActive(false);
    if (world().input().backKeyDown()) goHome();
}

void LevelCarry::goHome() {
    LoadingScreen.get("LevelCarry.LoadingScreen").setActive(true);
    loadingSince_ = world().frameCount();
    world().loadScreen(screens::kHome);
}

void LevelCarry::DialogVisiblity(bool visiblity) {
    if (isGameStarted) SoundEffects::PlaySound("Click");
    ClrLevelPopUp.get("LevelCarry.ClrLevelPopUp").setActive(visiblity);
}

void LevelCarry::CrossBtnClicked() {
    SoundEffects::PlaySound("Click");
    DialogVisiblity(false);
}

void LevelCarry::gotoCatogery() {
    goHome();
    SoundEffects::PlaySound("Click");
}

void LevelCarry::reset() { instance = {}; }
