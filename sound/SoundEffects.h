#pragma once
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

// The game's one sound-effects player. The first one created is kept for the whole run and
// across screen loads; a copy on a later screen removes its own object at once.
class SoundEffects : public engine::Component {
public:
    static engine::Ref<SoundEffects> instance;
    static engine::SoundRef achievementSound;
    static engine::SoundRef ClickSound;
    static engine::SoundRef WrongSound;
    static engine::SoundRef CorrectSound;
    static engine::SoundRef shuffleSound;
    static engine::SoundRef WordMaking;
    // The first audio output on the player's object; every effect plays on it.
    static engine::Ref<engine::AudioSource> audioSource;

    void onCreated() override;
    void start() override;

    // Plays the named effect ("Click", "Correct", "Wrong", "Achievement", "Shuffle",
    // "WordMaking") unless "Sfx" holds "Off". Another name stops what plays and plays
    // nothing. Uses the live player's world for the log, the store and the output, so
    // without a player, or before it has started, nothing plays and nothing fails.
    static void PlaySound(const std::string& source);

    static void reset();
};
