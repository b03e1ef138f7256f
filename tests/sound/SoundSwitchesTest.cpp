/*
 * Checks the two sound switches, effects and music: what a toggle stores, which picture it shows
 * and whether a click is heard. The fixture builds a world with a started sound player and two
 * images, and hands those to the functions under test in one SwitchImages. Each table row clears
 * the store, sets its values through given(), calls one function and then reads back the store,
 * the pictures and the recorded audio calls. The rows also pin down how a missing or oddly written
 * value is taken, which differs between the two settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Errors.h"
#include "engine/ui/Image.h"
#include "sound/SoundEffects.h"
#include "sound/SoundSwitches.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;
using Setting = std::optional<std::string>;  // none: the key is missing

engine::PictureRef picture(const char* name) {
    // Only the name is filled in, as that is what shown() compares.
    return std::make_shared<engine::Picture>(engine::Picture{name, {}, {}});
}

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& player = *hw.world().createObject("SoundPlayer");
        player.addComponent<engine::AudioSource>();
        player.addComponent<SoundEffects>();
        images.musicSwitch = hw.world().createObject("MusicSwitch")->addComponent<engine::Image>().refAs<engine::Image>();
        images.sfxSwitch = hw.world().createObject("SfxSwitch")->addComponent<engine::Image>().refAs<engine::Image>();
        // Starts the player; without this frame its clips are not loaded and no click could be
        // recorded.
        hw.step();
    }

    void given(const char* key, const Setting& value) {
        // A missing value leaves the key untouched, so a test has to clear the store first for the
        // key to be really absent.
        if (value) hw.store.setString(key, *value);
        // Saving here brings the unsaved count to zero, so a later count of zero means that the
        // function under test saved its own writes.
        hw.store.save();
        hw.audio.events.clear();
    }
    Setting stored(const char* key) const {
        return hw.store.hasKey(key) ? Setting(hw.store.getString(key)) : std::nullopt;
    }
    std::string shown(const engine::Ref<engine::Image>& image) const {
        return image->picture ? image->picture->name : "(none)";
    }
    // Compares the whole list, so a second click or any other audio call makes this false as well.
    bool clicked() const { return hw.audio.events == Strings{"stop", "play click_v1"}; }

    testing_support::HeadlessWorld hw;
    sound::SwitchImages images{{}, {}, picture("MusicOn"), picture("MusicOff"), picture("SfxOn"), picture("SfxOff")};
};

// The click is played while the old setting still holds: from "On" it sounds and then "Off" is
// stored, from "Off" it is silent and then "On" is stored. Only the exact "On" turns to "Off"; a
// missing key, "on" and an empty value click, since they are not "Off", and turn to "On".
TEST_F(SwitchTest, EffectsSwitchClicksBeforeItTurns) {
    struct Case {
        Setting before;
        bool click;
        const char* after;
        const char* picture;
    } cases[] = {
        {"On", true, "Off", "SfxOff"},  // turning off is heard
        {"Off", false, "On", "SfxOn"},  // turning on is silent
        {std::nullopt, true, "On", "SfxOn"},
        {"on", true, "On", "SfxOn"},
        {"", true, "On", "SfxOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Sfx " + c.before.value_or("(missing)"));
        hw.store.clear();
        given("Sfx", c.before);
        sound::toggleEffects(hw.world(), images);
        EXPECT_EQ(clicked(), c.click);
        EXPECT_EQ(stored("Sfx"), c.after);
        EXPECT_EQ(shown(images.sfxSwitch), c.picture);
        EXPECT_EQ(hw.store.unsaved(), 0);
        EXPECT_FALSE(hw.store.hasKey("Music"));
    }
}

// Music turns the other way round for unclear values: only the exact "Off" becomes "On", so a
// missing key and "off" both become "Off". The click depends on the effects setting alone, so the
// last row is silent although music is being turned on.
TEST_F(SwitchTest, MusicSwitchChangesOnlyMusicAndClicksAsEffectsSay) {
    struct Case {
        Setting music;
        Setting sfx;
        bool click;
        const char* after;
        const char* picture;
    } cases[] = {
        {"On", "On", true, "Off", "MusicOff"},
        {"Off", "On", true, "On", "MusicOn"},
        {std::nullopt, "On", true, "Off", "MusicOff"},
        {"off", std::nullopt, true, "Off", "MusicOff"},
        {"Off", "Off", false, "On", "MusicOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Music " + c.music.value_or("(missing)") + ", Sfx " + c.sfx.value_or("(missing)"));
        hw.store.clear();
        given("Sfx", c.sfx);
        given("Music", c.music);
        sound::toggleMusic(hw.world(), images);
        EXPECT_EQ(clicked(), c.click);
        EXPECT_EQ(stored("Music"), c.after);
        EXPECT_EQ(shown(images.musicSwitch), c.picture);
        EXPECT_EQ(stored("Sfx"), c.sfx);
        // No earlier row has given the effects image a picture, so "(none)" shows that the music
        // toggle redraws its own image only.
        EXPECT_EQ(shown(images.sfxSwitch), "(none)");
        EXPECT_EQ(hw.store.unsaved(), 0);
    }
}

// Effects stay on only for the exact "On"; a missing key, "on" or "Yes" is written back as "Off",
// although playEffect would have sounded for them until then. Music is shown off only for the
// exact "Off", so "off" shows MusicOn and stays stored as it was.
TEST_F(SwitchTest, ScreenStartRewritesEffectsAsOnOrOffAndShowsBoth) {
    struct Case {
        Setting sfx;
        Setting music;
        const char* sfxAfter;
        const char* sfxPicture;
        const char* musicPicture;
    } cases[] = {
        {"On", "On", "On", "SfxOn", "MusicOn"},
        {"Off", "Off", "Off", "SfxOff", "MusicOff"},
        {std::nullopt, std::nullopt, "Off", "SfxOff", "MusicOn"},
        {"on", "off", "Off", "SfxOff", "MusicOn"},
        {"Yes", "Off", "Off", "SfxOff", "MusicOff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Sfx " + c.sfx.value_or("(missing)") + ", Music " + c.music.value_or("(missing)"));
        hw.store.clear();
        given("Sfx", c.sfx);
        given("Music", c.music);
        sound::showSwitches(hw.store, images);
        EXPECT_EQ(stored("Sfx"), c.sfxAfter);
        EXPECT_EQ(shown(images.sfxSwitch), c.sfxPicture);
        EXPECT_EQ(shown(images.musicSwitch), c.musicPicture);
        EXPECT_EQ(stored("Music"), c.music);  // shown, never written
        EXPECT_TRUE(hw.audio.events.empty());
        EXPECT_EQ(hw.store.unsaved(), 0);
    }
}

TEST_F(SwitchTest, AMissingSwitchImageEndsTheSwitchBeforeTheSettingChanges) {
    hw.store.setString("Sfx", "On");
    // An empty reference stands for a switch the screen does not have. The throw must come before
    // the store is written, or the setting would change with no picture to show it.
    images.sfxSwitch = {};
    EXPECT_THROW(sound::toggleEffects(hw.world(), images), engine::MissingObject);
    EXPECT_EQ(stored("Sfx"), "On");
}

}  // namespace
