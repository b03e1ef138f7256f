#pragma once
#include <cstdint>

#include "ads/WatchAdOffer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "sound/SoundSwitches.h"

namespace engine {
class World;
class Image;
class TextLabel;
}  // namespace engine


// The puzzle screen's heads-up display: coin and extra-word counters, the settings panel and
// its switches, the back button and the back key, and the coins-for-a-video dialog. Also holds the display objects that the
// puzzle's other parts fill in (the level-complete panel, progress bar, "done" picture).
class PuzzleHud : public engine::Component, public sound::SwitchImages, public WatchAdParts {
public:
    // This world's puzzle display: null when no puzzle screen is up.
    static engine::Ref<PuzzleHud>& of(engine::World& world);

    engine::ObjectRef nextLevelPopUp;
    engine::PictureRef doneSprite;  // the picture of a revealed grid cell
    engine::ObjectRef progressSprite;
    engine::ObjectRef bonusImage;
    engine::Ref<engine::TextLabel> progressText;
    engine::Ref<engine::TextLabel> coinText;
    engine::ObjectRef settingsPanel;
    engine::Ref<engine::TextLabel> extraWordCount;
    std::int32_t extraWordsFound = 0;  // extra words found in the level on screen

    void onCreated() override;
    void start() override;
    // The back key leaves the level unless the level-complete panel is up.
    void update() override;

    // Writes extraWordsFound into its counter; the counter's badge shows only above 0.
    void showExtraWordCount();
    void setCoinText();
    void setSettingsVisible(bool visible);
    void musicClicked();
    void sfxClicked();
    void backBtnClicked();

    // --- coins for a watched video
    void addCoinsClicked();
    void closeWatchAdClicked();
    // Also closes the not-enough-coins panel, so its own watch button can use it.
    void watchAdClicked();
    // The ad service's answers to a shown video: closed after its impression, or not.
    void onAdClosed();
    void onRewardAdSuccess();

private:
    void leaveLevel();
    sound::SwitchImages switches() const { return *this; }
};
