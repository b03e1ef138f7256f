/*
 * Enters the puzzle screen's component types in the engine's registry, pairing a text name with
 * each type and with the members listed for it. A field entry ties a name to a data member and an
 * op entry ties one to a method, and both chain on what add returns. The four helpers write into
 * the one registry handed down by the entry function at the end. The compiler checks the member
 * pointers but not the strings, so renaming a member in C++ leaves its registered name as it was,
 * and a changed string must be matched wherever that name is used.
 */
#include "play/PuzzleTypes.h"

#include "ads/WatchAdOffer.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "play/BonusJarView.h"
#include "play/DailyResult.h"
#include "play/FirstGameGuide.h"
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
#include "sound/SoundSwitches.h"

namespace {

// The tile accent, the jar, the daily result, the guide and the even wheel.
void registerParts(engine::Registry& r) {
    r.add<TileAccent>("TileAccent").field("accent", &TileAccent::accent);
    // No op is listed: checkWord finds the object named "BonusJar" and calls wordFound on this
    // component directly, and skips the step when there is none.
    r.add<BonusJarView>("BonusJarView")
        .field("fillText", &BonusJarView::fillText)
        .field("fillBar", &BonusJarView::fillBar)
        .field("listText", &BonusJarView::listText);
    // The op name starts with a capital although the method does not; the two spellings are
    // independent, and the string is the registered one.
    r.add<DailyResult>("DailyResult")
        .field("panel", &DailyResult::panel)
        .field("streakText", &DailyResult::streakText)
        .field("monthText", &DailyResult::monthText)
        .field("noteText", &DailyResult::noteText)
        .field("calendar", &DailyResult::calendar)
        .field("dayTemplate", &DailyResult::dayTemplate)
        .field("todayPicture", &DailyResult::todayPicture)
        .field("coinsFrom", &DailyResult::coinsFrom)
        .op("HomeClicked", &DailyResult::homeClicked);
    // The guide's answerFound, extraWordFound and wrongWord are plain C++ calls from checkWord, so
    // they need no op here.
    r.add<FirstGameGuide>("FirstGameGuide")
        .field("hand", &FirstGameGuide::hand)
        .field("tip", &FirstGameGuide::tip)
        .field("tipText", &FirstGameGuide::tipText)
        .field("pointer", &FirstGameGuide::pointer);
    r.add<EvenWheel>("EvenWheel").field("controller", &EvenWheel::controller);
}

void registerController(engine::Registry& r) {
    using G = PuzzleController;
    // Some of these fields carry conditions. start picks from backgrounds with at(), so that list
    // needs at least one picture, while an empty appreciationWords only means no praise is shown.
    // setInput looks for a Button on backBtn, hintBtn, shuffleBtn and every entry of inputButtons.
    // Among the ops, addListener does not simply undo removeListener: it leaves input off while
    // shuffled tiles still move or once the level is completed.
    r.add<G>("PuzzleController")
        .field("levelTxt", &G::levelTxt)
        .field("currentText", &G::currentText)
        .field("makeWord", &G::makeWord)
        .field("gridArray", &G::gridArray)
        .field("bg", &G::bg)
        .field("backgrounds", &G::backgrounds)
        .field("praisePanel", &G::praisePanel)
        .field("notEnoughCoinsPanel", &G::notEnoughCoinsPanel)
        .field("coinPrefab", &G::coinPrefab)
        .field("tilePrefab", &G::tilePrefab)
        .field("tileParent", &G::tileParent)
        .field("hintBtn", &G::hintBtn)
        .field("shuffleBtn", &G::shuffleBtn)
        .field("backBtn", &G::backBtn)
        .field("inputButtons", &G::inputButtons)
        .field("hintCursor", &G::hintCursor)
        .field("appreciationWords", &G::appreciationWords)
        .field("doneWordsArray", &G::doneWordsArray)
        .field("doneExtraWords", &G::doneExtraWords)
        .op("shuffleTiles", &G::shuffleTiles)
        .op("setTextToNormal", &G::setTextToNormal)
        .op("clearAllLines", &G::clearAllLines)
        .op("clearColor", &G::clearColor)
        .op("clearLine", &G::clearLine)
        .op("hideNotification", &G::hideNotification)
        .op("addListener", &G::addListener)
        .op("removeListener", &G::removeListener)
        .op("removeLineOnMouseMove", &G::removeLineOnMouseMove)
        .op("scaleBackToNormal", &G::scaleBackToNormal)
        .op("resetWholeGame", &G::resetWholeGame)
        .op("setLineColor", &G::setLineColor)
        .op("setNotificationText", &G::setNotificationText)
        .op("checkWord", &G::checkWord)
        .op("showHint", &G::showHint)
        .op("showWordHint", &G::showWordHint)
        .op("closeNotEnoughCoins", &G::closeNotEnoughCoins)
        .op("loadNextLevel", &G::loadNextLevel)
        .op("goBack", &G::goBack)
        .op("loadScene", &G::loadScene)
        .op("rateUs", &G::rateUs);
}

// The meaning card, the extra words' pages, the tiles and the connecting line.
void registerCardsAndLine(engine::Registry& r) {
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
        .op("showEntry", &MeaningCard::showEntry)
        .op("showExtraWords", &MeaningCard::showExtraWords)
        .op("close", &MeaningCard::close);
    r.add<ExtraWordsPager>("ExtraWordsPager")
        .field("content", &ExtraWordsPager::content)
        .field("pageRow", &ExtraWordsPager::pageRow)
        .field("previousBtn", &ExtraWordsPager::previousBtn)
        .field("nextBtn", &ExtraWordsPager::nextBtn)
        .field("pageText", &ExtraWordsPager::pageText)
        .field("wordsPerPage", &ExtraWordsPager::wordsPerPage)
        .op("nextPage", &ExtraWordsPager::nextPage)
        .op("previousPage", &ExtraWordsPager::previousPage);
    r.add<HintPayment>("HintPayment");
    // Registered by name alone: the tile's done and first flags are swipe state, which the
    // controller sets in code.
    r.add<WheelTile>("WheelTile");
    r.add<TileContactRelay>("TileContactRelay");
    // start looks this component up on "CLine_WorkSpace" and keeps a reference in the session,
    // through which finishLine and resetLine are called.
    r.add<SwipeLine>("SwipeLine")
        .field("pointPrefab", &SwipeLine::pointPrefab)
        .field("firstPoint", &SwipeLine::firstPoint)
        .field("points", &SwipeLine::points);
    r.add<SwipeLinePoint>("SwipeLinePoint");
}

void registerHud(engine::Registry& r) {
    using D = PuzzleHud;
    // The result of add is kept in a variable because two helpers below go on adding to the same
    // entry after the chain ends.
    auto hud = r.add<D>("PuzzleHud");
    // extraWordsFound is left out, since start sets it to 0 for each screen. leaveLevel is private
    // and has no op; backBtnClicked is the registered way to it, and the back key reaches it from
    // update. setSettingsVisible serves both opening and closing, with its bool choosing which.
    hud.field("nextLevelPopUp", &D::nextLevelPopUp)
        .field("doneSprite", &D::doneSprite)
        .field("progressSprite", &D::progressSprite)
        .field("bonusImage", &D::bonusImage)
        .field("progressText", &D::progressText)
        .field("coinText", &D::coinText)
        .field("settingsPanel", &D::settingsPanel)
        .field("extraWordCount", &D::extraWordCount)
        .op("setCoinText", &D::setCoinText)
        .op("setSettingsVisible", &D::setSettingsVisible)
        .op("musicClicked", &D::musicClicked)
        .op("sfxClicked", &D::sfxClicked)
        .op("backBtnClicked", &D::backBtnClicked)
        .op("addCoinsClicked", &D::addCoinsClicked)
        .op("closeWatchAdClicked", &D::closeWatchAdClicked)
        .op("watchAdClicked", &D::watchAdClicked)
        .op("onAdClosed", &D::onAdClosed)
        .op("onRewardAdSuccess", &D::onRewardAdSuccess);
    // These members come from the base sound::SwitchImages, which the HUD copies through
    // switches() whenever it shows or toggles a switch.
    sound::addSwitchFields(hud);
    addWatchAdFields(hud);
}

}  // namespace

// Each type is added by exactly one of the four helpers, so a new type belongs in just one of
// them. The helpers have internal linkage, which leaves this function as the only way in from
// other code.
void registerPuzzleTypes(engine::Registry& r) {
    registerParts(r);
    registerController(r);
    registerCardsAndLine(r);
    registerHud(r);
}
