#include "play/PuzzleTypes.h"

#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "play/BonusJarView.h"
#include "play/SwipeLinePoint.h"
#include "play/SwipeLine.h"
#include "play/PuzzleHud.h"
#include "play/EvenWheel.h"
#include "play/ExtraWordsPager.h"
#include "play/PuzzleController.h"
#include "play/TileAccent.h"
#include "play/TileContactRelay.h"
#include "play/MeaningCard.h"
#include "play/HintPayment.h"
#include "play/WheelTile.h"

void registerPuzzleTypes(engine::Registry& r) {
    r.add<TileAccent>("TileAccent").field("accent", &TileAccent::accent);
    r.add<BonusJarView>("BonusJarView")
        .field("fillText", &BonusJarView::fillText)
        .field("fillBar", &BonusJarView::fillBar)
        .field("listText", &BonusJarView::listText);
    r.add<EvenWheel>("EvenWheel").field("controller", &EvenWheel::controller);
    using G = PuzzleController;
    r.add<G>("PuzzleController")
        .field("levelTxt", &G::levelTxt)
        .field("currentText", &G::currentText)
        .field("MakeWord", &G::MakeWord)
        .field("gridArray", &G::gridArray)
        .field("bg", &G::bg)
        .field("AllBgs", &G::AllBgs)
        .field("Appreciation", &G::Appreciation)
        .field("EnoughCoinPanel", &G::EnoughCoinPanel)
        .field("coinPrefab", &G::coinPrefab)
        .field("BlockPrefab", &G::BlockPrefab)
        .field("BlockParent", &G::BlockParent)
        .field("HintBtn", &G::HintBtn)
        .field("ShuffleBtn", &G::ShuffleBtn)
        .field("backBtn", &G::backBtn)
        .field("RemoveListenerObects", &G::RemoveListenerObects)
        .field("LocalHintCounter", &G::LocalHintCounter)
        .field("appreciationWords", &G::appreciationWords)
        .field("doneWordsArray", &G::doneWordsArray)
        .field("doneExtraWords", &G::doneExtraWords)
        .op("shuffel", &G::shuffel)
        .op("SetTextToNormal", &G::SetTextToNormal)
        .op("clearAllLines", &G::clearAllLines)
        .op("ClearColor", &G::ClearColor)
        .op("ClearLine", &G::ClearLine)
        .op("HideNotification", &G::HideNotification)
        .op("AddListener", &G::AddListener)
        .op("RemoveListener", &G::RemoveListener)
        .op("RemoveLineOnMouseMove", &G::RemoveLineOnMouseMove)
        .op("scalseBackToNormal", &G::scalseBackToNormal)
        .op("ResetWholeGame", &G::ResetWholeGame)
        .op("SetLineColor", &G::SetLineColor)
        .op("SetNotificationtext", &G::SetNotificationtext)
        .op("WordChecking", &G::WordChecking)
        .op("ShowHint", &G::ShowHint)
        .op("ShowMultiHint", &G::ShowMultiHint)
        .op("CloseEnoughCoin", &G::CloseEnoughCoin)
        .op("loadNextLevel", &G::loadNextLevel)
        .op("goBack", &G::goBack)
        .op("loadScene", &G::loadScene)
        .op("RateUs", &G::RateUs);
    r.add<MeaningCard>("MeaningCard")
        .field("card", &MeaningCard::card)
        .field("wordText", &MeaningCard::wordText)
        .field("meaningText", &MeaningCard::meaningText)
        .field("extraPanel", &MeaningCard::extraPanel)
        .field("extraContent", &MeaningCard::extraContent)
        .field("extraEntry", &MeaningCard::extraEntry)
        .field("extraNone", &MeaningCard::extraNone)
        .field("extraPager", &MeaningCard::extraPager)
        .field("dictionary", &MeaningCard::dictionary)
        .op("ShowEntry", &MeaningCard::ShowEntry)
        .op("ShowExtraWords", &MeaningCard::ShowExtraWords)
        .op("Close", &MeaningCard::Close);
    r.add<ExtraWordsPager>("ExtraWordsPager")
        .field("content", &ExtraWordsPager::content)
        .field("pageRow", &ExtraWordsPager::pageRow)
        .field("previousBtn", &ExtraWordsPager::previousBtn)
        .field("nextBtn", &ExtraWordsPager::nextBtn)
        .field("pageText", &ExtraWordsPager::pageText)
        .field("wordsPerPage", &ExtraWordsPager::wordsPerPage)
        .op("NextPage", &ExtraWordsPager::NextPage)
        .op("PreviousPage", &ExtraWordsPager::PreviousPage);
    r.add<HintPayment>("HintPayment");
    r.add<WheelTile>("WheelTile");
    r.add<TileContactRelay>("TileContactRelay");
    r.add<SwipeLine>("SwipeLine")
        .field("CLinePoint", &SwipeLine::CLinePoint)
        .field("FirstPoint", &SwipeLine::FirstPoint)
        .field("ClinePoints", &SwipeLine::ClinePoints);
    r.add<SwipeLinePoint>("SwipeLinePoint");
    using D = PuzzleHud;
    r.add<D>("PuzzleHud")
        .field("nextLevelPopUp", &D::nextLevelPopUp)
        .field("doneSprite", &D::doneSprite)
        .field("ProgressSprite", &D::ProgressSprite)
        .field("BonusImage", &D::BonusImage)
        .field("ProgressText", &D::ProgressText)
        .field("CoinText", &D::CoinText)
        .field("WatchAd_Panel", &D::WatchAd_Panel)
        .field("Setting_Panel", &D::Setting_Panel)
        .field("NoInternetAvailable", &D::NoInternetAvailable)
        .field("NoVideoAvailable", &D::NoVideoAvailable)
        .field("WatchAdPanel", &D::WatchAdPanel)
        .field("Music", &D::Music)
        .field("Sfx", &D::Sfx)
        .field("MusicOn", &D::MusicOn)
        .field("MusicOff", &D::MusicOff)
        .field("SfxOn", &D::SfxOn)
        .field("SfxOff", &D::SfxOff)
        .field("ExtraWordCount", &D::ExtraWordCount)
        .op("SetCoinText", &D::SetCoinText)
        .op("SettingVisiblity", &D::SettingVisiblity)
        .op("MusicClicked", &D::MusicClicked)
        .op("SfxClicked", &D::SfxClicked)
        .op("backBtnClicked", &D::backBtnClicked)
        .op("AddCoin", &D::AddCoin)
        .op("CrossClicked", &D::CrossClicked)
        .op("watchAdClicked", &D::watchAdClicked)
        .op("OnAdClosed", &D::OnAdClosed)
        .op("OnRewardAdSuccess", &D::OnRewardAdSuccess);
}


void resetPuzzleState() {
    PuzzleController::reset();
    PuzzleHud::reset();
}
