#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace engine {
class World;
}

// A world's one sound-effects player (World::live<SoundEffects>()). The first one created in
// a world is kept for the world's whole run and across screen loads; a copy on a later
// screen removes its own object at once.
class SoundEffects : public engine::Component {
public:
    // The clips, loaded by the kept player when it starts.
    engine::SoundRef achievementSound;
    engine::SoundRef clickSound;
    engine::SoundRef wrongSound;
    engine::SoundRef correctSound;
    engine::SoundRef shuffleSound;
    engine::SoundRef wordMakingSound;
    // Beside the rules' six: a found word's other moments and a swipe's rising notes.
    static constexpr int kSwipeNotes = 7;
    engine::SoundRef extraWordSound;
    engine::SoundRef hintSound;
    engine::SoundRef levelCompleteSound;
    engine::SoundRef coinTickSound;
    std::array<engine::SoundRef, kSwipeNotes> swipeNotes;
    // The first audio output on the player's object; every effect plays on it.
    engine::Ref<engine::AudioSource> audioSource;

    void onCreated() override;
    void start() override;

    // Plays the named effect ("Click", "Correct", "Wrong", "Achievement", "Shuffle",
    // "WordMaking", and "ExtraWord", "Hint", "LevelComplete", "CoinTick", "Swipe1" to
    // "Swipe7") unless "Sfx" holds "Off". Another name stops what plays and plays
    // nothing. Plays on the world's kept player, so without a player, or before it has
    // started, nothing plays and nothing fails.
    static void playEffect(engine::World& world, const std::string& source);
    // The note of the position-th letter of a word being swiped, from 1: the notes rise with
    // the word; letters past the last note keep it.
    static void playSwipeNote(engine::World& world, std::size_t position);
};
