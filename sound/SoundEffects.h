#pragma once
#include <array>
#include <cstddef>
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
    static engine::SoundRef clickSound;
    static engine::SoundRef wrongSound;
    static engine::SoundRef correctSound;
    static engine::SoundRef shuffleSound;
    static engine::SoundRef wordMakingSound;
    // Beside the rules' six: a found word's other moments and a swipe's rising notes.
    static constexpr int kSwipeNotes = 7;
    static engine::SoundRef extraWordSound;
    static engine::SoundRef hintSound;
    static engine::SoundRef levelCompleteSound;
    static engine::SoundRef coinTickSound;
    static std::array<engine::SoundRef, kSwipeNotes> swipeNotes;
    // The first audio output on the player's object; every effect plays on it.
    static engine::Ref<engine::AudioSource> audioSource;

    void onCreated() override;
    void start() override;

    // Plays the named effect ("Click", "Correct", "Wrong", "Achievement", "Shuffle",
    // "WordMaking", and "ExtraWord", "Hint", "LevelComplete", "CoinTick", "Swipe1" to
    // "Swipe7") unless "Sfx" holds "Off". Another name stops what plays and plays
    // nothing. Uses the live player's world for the log, the store and the output, so
    // without a player, or before it has started, nothing plays and nothing fails.
    static void playEffect(const std::string& source);
    // The note of the position-th letter of a word being swiped, from 1: the notes rise with
    // the word; letters past the last note keep it.
    static void PlaySwipeNote(std::size_t position);

    static void reset();
};
