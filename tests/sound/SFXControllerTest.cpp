/*
 * Checks which calls SoundEffects::playEffect makes on the audio service for a given effect name
 * and stored "Sfx" value. A test builds a headless world, adds a player object and usually runs
 * one frame so that the player starts; playEffect then finds the player through the world, and the
 * recording audio service lists the calls in hw.audio.events. The fixture's tests share a started
 * player, while the later ones each take away something a sound needs and expect an empty list.
 * They also hold the rule that a world keeps its first player only.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/World.h"
#include "game/HeadlessServices.h"
#include "sound/SoundEffects.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

// A player object as a screen design would hold it: an audio output, then the player.
engine::GameObject& addPlayer(engine::World& world, const std::string& name, bool withOutput = true) {
    engine::GameObject& o = *world.createObject(name);
    if (withOutput) o.addComponent<engine::AudioSource>();
    // Adding the component already looks for an earlier player: a second one's object is being
    // destroyed by the time this function returns, before any frame runs.
    o.addComponent<SoundEffects>();
    return o;
}

class PlaySoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlayer(hw.world(), "SoundPlayer");
        hw.step();  // start: the clips load
    }
    testing_support::HeadlessWorld hw;
};

TEST_F(PlaySoundTest, EachSettingAndNameGivesItsCalls) {
    // The missing setting has to come first. The loop below sets the key but never removes it, so
    // a later nullopt would run with the previous value.
    const std::optional<std::string> settings[] = {std::nullopt, "Off", "On", "on", "Yes", ""};
    struct Name {
        const char* source;
        // Names match exactly, so another case or a trailing space makes a name unknown.
        const char* clip;  // null: not an effect
    } names[] = {
        {"Click", "click_v1"},   {"Correct", "correct2"},  {"Wrong", "wrong"},
        {"Achievement", "achievement2"}, {"Shuffle", "shuffle2"}, {"WordMaking", "playerWalk"},
        {"click", nullptr},      {"CLICK", nullptr},       {"Boom", nullptr},
        {"", nullptr},           {"Click ", nullptr},
    };
    for (const auto& sfx : settings) {
        if (sfx) hw.store.setString("Sfx", *sfx);
        for (const Name& n : names) {
            SCOPED_TRACE("Sfx " + sfx.value_or("(missing)") + ", name '" + n.source + "'");
            hw.audio.events.clear();
            hw.log.clear();
            SoundEffects::playEffect(hw.world(), n.source);
            Strings expected;
            // A missing optional compares unequal to "Off", so a missing key counts as effects on,
            // as do "on", "Yes" and the empty value. Only the exact "Off" silences.
            if (sfx != "Off") {
                // The stop comes before the name is matched to a clip: "Boom" with effects on
                // gives {"stop"} alone, which cuts a playing effect and starts none.
                expected.push_back("stop");
                if (n.clip != nullptr) expected.push_back(std::string("play ") + n.clip);
            }
            EXPECT_EQ(hw.audio.events, expected);
            // The one log line is written for unknown names and with effects off too.
            EXPECT_EQ(hw.log.lines(), Strings{"PlaySound"});
        }
    }
}

// With effects off not even the stop is sent, so correct2 plays on through both later calls, the
// known name and the unknown one.
TEST_F(PlaySoundTest, EffectsOffLeaveAPlayingEffectAlone) {
    SoundEffects::playEffect(hw.world(), "Correct");
    hw.store.setString("Sfx", "Off");
    SoundEffects::playEffect(hw.world(), "Click");
    SoundEffects::playEffect(hw.world(), "Boom");
    EXPECT_EQ(hw.audio.events, (Strings{"stop", "play correct2"}));
}

TEST_F(PlaySoundTest, ALaterPlayerRemovesItselfAndTheFirstKeepsPlaying) {
    engine::GameObject& first = *hw.world().find("SoundPlayer");
    const SoundEffects* player = hw.world().live<SoundEffects>().tryGet();
    ASSERT_NE(player, nullptr);
    // Taken before the second player exists, to show below that its arrival leaves the first one's
    // clip as it was.
    const engine::SoundRef click = player->clickSound;
    EXPECT_TRUE(first.keptAcrossLoads());

    engine::GameObject& copy = addPlayer(hw.world(), "SoundPlayerCopy");
    EXPECT_TRUE(copy.destroying());
    EXPECT_FALSE(copy.keptAcrossLoads());
    // The copy is only marked for destruction until a frame runs; after it the world no longer
    // finds the object.
    hw.step();
    EXPECT_FALSE(hw.world().find("SoundPlayerCopy"));
    EXPECT_EQ(hw.world().live<SoundEffects>().tryGet(), player);
    EXPECT_EQ(player->clickSound, click);
    EXPECT_EQ(player->audioSource.tryGet(), first.getComponent<engine::AudioSource>());

    SoundEffects::playEffect(hw.world(), "Click");
    EXPECT_EQ(hw.audio.events, (Strings{"stop", "play click_v1"}));
}

// ---------------------------------------------------------------- harmless cases

TEST(PlaySoundHarmless, NoPlayerOrAPlayerNotStartedPlaysNothing) {
    testing_support::HeadlessWorld hw;
    EXPECT_NO_THROW(SoundEffects::playEffect(hw.world(), "Click"));
    EXPECT_TRUE(hw.audio.events.empty());

    addPlayer(hw.world(), "SoundPlayer");  // created, not started yet
    // The clips load at start, so a player that has had no frame makes no call at all, not even
    // the stop.
    EXPECT_NO_THROW(SoundEffects::playEffect(hw.world(), "Click"));
    EXPECT_TRUE(hw.audio.events.empty());
    EXPECT_TRUE(hw.world().live<SoundEffects>()) << "a player was there to ask";

    hw.world().destroy(hw.world().find("SoundPlayer"));
    hw.step();
    EXPECT_NO_THROW(SoundEffects::playEffect(hw.world(), "Click"));
    EXPECT_TRUE(hw.audio.events.empty());
}

TEST(PlaySoundHarmless, APlayerWithoutAnAudioOutputPlaysNothing) {
    testing_support::HeadlessWorld hw;
    addPlayer(hw.world(), "SoundPlayer", /*withOutput=*/false);
    hw.step();
    EXPECT_NO_THROW(SoundEffects::playEffect(hw.world(), "Click"));
    EXPECT_TRUE(hw.audio.events.empty());
    EXPECT_TRUE(hw.world().live<SoundEffects>()) << "a player was there to ask";
    // The fragment matches both "Error" and "error".
    EXPECT_FALSE(hw.logContains("rror"));
}

TEST(PlaySoundHarmless, AWorldWithoutAudioPlaysNothing) {
    // The swap runs before the world is built, so no part of the world ever gets the recording
    // audio service.
    testing_support::HeadlessWorld hw(WW_ASSET_DIR, {},
                                      [](game::HeadlessServices& s) { s.useAudio(nullptr); });
    addPlayer(hw.world(), "SoundPlayer");
    hw.step();
    // The player does have its output here, so the silence comes from the absent service and not
    // from an absent component.
    EXPECT_TRUE(hw.world().live<SoundEffects>()->audioSource);
    EXPECT_NO_THROW(SoundEffects::playEffect(hw.world(), "Click"));
    EXPECT_TRUE(hw.audio.events.empty());
    EXPECT_TRUE(hw.world().live<SoundEffects>()) << "a player was there to ask";
}

}  // namespace
