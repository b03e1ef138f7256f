/*
 * Enters six component types in a registry, each under a text name, with its fields and operations
 * tied to member pointers. The calls chain on what add() returns, so one statement describes one
 * type. The compiler checks the pointers but not the texts: after a member is renamed, its
 * registered name stays the old one until the string is changed too.
 */
#include "levels/LevelSelectionTypes.h"

#include "engine/Registry.h"
#include "levels/CategoryTitle.h"
#include "levels/LevelOpener.h"
#include "levels/LevelButtonLook.h"
#include "levels/LevelCarry.h"
#include "levels/LevelPager.h"
#include "levels/LevelSelection.h"

void registerLevelSelectionTypes(engine::Registry& r) {
    r.add<LevelButtonLook>("LevelButtonLook")
        .field("current", &LevelButtonLook::current)
        .field("locked", &LevelButtonLook::locked)
        .field("done", &LevelButtonLook::done);
    using H = LevelSelection;
    // addAllButtons is registered as an operation besides being called from start().
    r.add<H>("LevelSelection")
        .field("panel", &H::panel)
        .field("btnPrefab", &H::btnPrefab)
        .field("content", &H::content)
        .field("scrollView", &H::scrollView)
        .field("buttonsPerRow", &H::buttonsPerRow)
        .op("addAllButtons", &H::addAllButtons);
    r.add<LevelOpener>("LevelOpener")
        .field("lockedLevelDialog", &LevelOpener::lockedLevelDialog)
        .op("levelClicked", &LevelOpener::levelClicked);
    r.add<LevelCarry>("LevelCarry")
        .field("lockedLevelDialog", &LevelCarry::lockedLevelDialog)
        .field("loadingScreen", &LevelCarry::loadingScreen)
        .op("setDialogVisible", &LevelCarry::setDialogVisible)
        .op("closeClicked", &LevelCarry::closeClicked)
        .op("goToCategories", &LevelCarry::goToCategories);
    // A levelsPerPage below 1 makes the LevelPages constructor throw when update() builds the
    // pages. pages_ and paged_ are not registered; update() works them out.
    r.add<LevelPager>("LevelPager")
        .field("content", &LevelPager::content)
        .field("previousBtn", &LevelPager::previousBtn)
        .field("nextBtn", &LevelPager::nextBtn)
        .field("pageText", &LevelPager::pageText)
        .field("levelsPerPage", &LevelPager::levelsPerPage)
        .op("nextPage", &LevelPager::nextPage)
        .op("previousPage", &LevelPager::previousPage);
    r.add<CategoryTitle>("CategoryTitle").field("label", &CategoryTitle::label);
}
