#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace sound {
struct SwitchImages;
}

class WatchAdOffer;

// The puzzle screen's heads-up display: coin and extra-word counters, the settings panel and
// its switches, the back button and the back key, and the coins-for-a-video dialog. Also holds the display objects that the
// puzzle's other parts fill in (the level-complete panel, progress bar, "done" picture).
class PuzzleHud : public engine::Component {
public:
    static engine::Ref<PuzzleHud> instance;

    engine::ObjectRef nextLevelPopUp;
    engine::PictureRef doneSprite;  // the picture of a revealed grid cell
    engine::ObjectRef ProgressSprite;
    engine::ObjectRef BonusImage;
    engine::Ref<engine::TextLabel> ProgressText;
    engine::Ref<engine::TextLabel> CoinText;
    engine::ObjectRef WatchAd_Panel;
    engine::ObjectRef Setting_Panel;
    engine::ObjectRef NoInternetAvailable;
    engine::ObjectRef NoVideoAvailable;
    engine::ObjectRef WatchAdPanel;
    engine::Ref<engine::Image> Music;
    engine::Ref<engine::Image> Sfx;
    engine::PictureRef MusicOn;
    engine::PictureRef MusicOff;
    engine::PictureRef SfxOn;
    engine::PictureRef SfxOff;
    engine::Ref<engine::TextLabel> ExtraWordCount;
    std::int32_t ExtraWordNo = 0;  // extra words found in the level on screen

    void onCreated() override;
    void start() override;
    // The back key leaves the level unless the level-complete panel is up.
    void update() override;

    void SetCoinText();
    void SettingVisiblity(bool visiblity);
    void MusicClicked();
    void SfxClicked();
    void backBtnClicked();

    // --- coins for a watched video
    void AddCoin();
    void CrossClicked();
    // Also closes the not-enough-coins panel, so its own watch button can use it.
    void watchAdClicked();
    // The ad service's answers to a shown video: closed after its impression, or not.
    void OnAdClosed();
    void OnRewardAdSuccess();

    static void reset();

private:
    void leaveLevel();
    sound::SwitchImages switches() const;
    WatchAdOffer watchAdOffer() const;
};
