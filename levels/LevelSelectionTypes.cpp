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
        .field("locked", &LevelButtonLook::locked);
    using H = LevelSelection;
    r.add<H>("LevelSelection")
        .field("panel", &H::panel)
        .field("btnPrefab", &H::btnPrefab)
        .field("content", &H::content)
        .field("ScrollView", &H::ScrollView)
        .field("noOfBtninHorizontal", &H::noOfBtninHorizontal)
        .op("addAllButtons", &H::addAllButtons);
    r.add<LevelOpener>("LevelOpener")
        .field("ClrLevelPopUp", &LevelOpener::ClrLevelPopUp)
        .op("OnMouseDown", &LevelOpener::OnMouseDown);
    r.add<LevelCarry>("LevelCarry")
        .field("ClrLevelPopUp", &LevelCarry::ClrLevelPopUp)
        .field("LoadingScreen", &LevelCarry::LoadingScreen)
        .op("DialogVisiblity", &LevelCarry::DialogVisiblity)
        .op("CrossBtnClicked", &LevelCarry::CrossBtnClicked)
        .op("gotoCatogery", &LevelCarry::gotoCatogery);
    r.add<LevelPager>("LevelPager")
        .field("content", &LevelPager::content)
        .field("previousBtn", &LevelPager::previousBtn)
        .field("nextBtn", &LevelPager::nextBtn)
        .field("pageText", &LevelPager::pageText)
        .field("levelsPerPage", &LevelPager::levelsPerPage)
        .op("NextPage", &LevelPager::NextPage)
        .op("PreviousPage", &LevelPager::PreviousPage);
    r.add<CategoryTitle>("CategoryTitle").field("label", &CategoryTitle::label);
}

void resetLevelSelectionState() {
    LevelCarry::reset();
}
