#include "home/HomeScreenTypes.h"

#include "engine/Registry.h"
#include "home/CategoryButtonBuilder.h"
#include "home/CategoryButton.h"
#include "home/QuestBadge.h"
#include "home/HomeController.h"
#include "home/CategoryOpener.h"
#include "home/CategoryPlaces.h"
#include "home/ContinueButton.h"

void registerHomeScreenTypes(engine::Registry& r) {
    using B = HomeController;
    r.add<QuestBadge>("QuestBadge").field("panel", &QuestBadge::panel).field("badge", &QuestBadge::badge);
    r.add<B>("HomeController")
        .field("setting_Panel", &B::setting_Panel)
        .field("category_Panel", &B::category_Panel)
        .field("dailyChallenge_Panel", &B::dailyChallenge_Panel)
        .field("WatchAd", &B::WatchAd)
        .field("ExitApp", &B::ExitApp)
        .field("NoInternetAvailable", &B::NoInternetAvailable)
        .field("NoVideoAvailable", &B::NoVideoAvailable)
        .field("WatchAdPanel", &B::WatchAdPanel)
        .field("freeCoinsPanel", &B::freeCoinsPanel)
        .field("Confirmation_Panel", &B::Confirmation_Panel)
        .field("NotEnoughCoin", &B::NotEnoughCoin)
        .field("Music", &B::Music)
        .field("Sfx", &B::Sfx)
        .field("MusicOn", &B::MusicOn)
        .field("MusicOff", &B::MusicOff)
        .field("SfxOn", &B::SfxOn)
        .field("SfxOff", &B::SfxOff)
        .field("ExitYes", &B::ExitYes)
        .field("ExitNo", &B::ExitNo)
        .field("ExitYes_Selected", &B::ExitYes_Selected)
        .field("ExitYes_NotSelected", &B::ExitYes_NotSelected)
        .field("todaySprite", &B::todaySprite)
        .field("coinsText", &B::coinsText)
        .field("dailyReward_Panel", &B::dailyReward_Panel)
        .field("dailRewardBtns", &B::dailRewardBtns)
        .field("dailyAchievementBtn", &B::dailyAchievementBtn)
        .field("categoryBtns", &B::categoryBtns)
        .field("extraWord", &B::extraWord)
        .field("Experience", &B::Experience)
        .op("SetCategory", &B::SetCategory)
        .op("catogryCliked", &B::catogryCliked)
        .op("UnlockCategory", &B::UnlockCategory)
        .op("SetDailyReward", &B::SetDailyReward)
        .op("CollectReward", &B::CollectReward)
        .op("SetDailyAchiements", &B::SetDailyAchiements)
        .op("ClaimReward", &B::ClaimReward)
        .op("SettingBtnClicked", &B::SettingBtnClicked)
        .op("categoryClicked", &B::categoryClicked)
        .op("DailyQuestClicked", &B::DailyQuestClicked)
        .op("CrossBtnClicked", &B::CrossBtnClicked)
        .op("closeEnoughCoin", &B::closeEnoughCoin)
        .op("closeConfirmation", &B::closeConfirmation)
        .op("YesClicked", &B::YesClicked)
        .op("NoClicked", &B::NoClicked)
        .op("RateUs", &B::RateUs)
        .op("MusicClicked", &B::MusicClicked)
        .op("SfxClicked", &B::SfxClicked)
        .op("AddCoinClicked", &B::AddCoinClicked)
        .op("WatchAdClicked", &B::WatchAdClicked)
        .op("CloseWatchAd", &B::CloseWatchAd)
        .op("OnRewardAdSuccess", &B::OnRewardAdSuccess)
        .op("OnAdClosed", &B::OnAdClosed);

    r.add<CategoryButton>("CategoryButton").op("CategoryClicked", &CategoryButton::CategoryClicked);

    r.add<CategoryButtonBuilder>("CategoryButtonBuilder")
        .field("panel", &CategoryButtonBuilder::panel)
        .field("btnPrefab", &CategoryButtonBuilder::btnPrefab)
        .field("content", &CategoryButtonBuilder::content)
        .field("ScrollView", &CategoryButtonBuilder::ScrollView)
        .field("noOfBtninHorizontal", &CategoryButtonBuilder::noOfBtninHorizontal)
        .op("addAllButtons", &CategoryButtonBuilder::addAllButtons);

    r.add<CategoryPlaces>("CategoryPlaces").field("grid", &CategoryPlaces::grid);
    r.add<ContinueButton>("ContinueButton")
        .field("place", &ContinueButton::place)
        .op("ContinueClicked", &ContinueButton::ContinueClicked);

    r.add<CategoryOpener>("CategoryOpener")
        .op("catogryCliked", &CategoryOpener::catogryCliked)
        .op("gotoHome", &CategoryOpener::gotoHome);
}

void resetHomeScreenState() {
    HomeController::reset();
    CategoryButtonBuilder::reset();
}
