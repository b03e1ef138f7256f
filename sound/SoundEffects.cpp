/*
 * Keeps one sound player per world and plays short clips on it by name. The first player created
 * takes the world's live slot and survives screen loads, and its start then fills the clips and
 * finds the audio output. The static play calls look the player up through that slot, so callers
 * need only the world and an effect name.
 */
#include "sound/SoundEffects.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

void SoundEffects::onCreated() {
    // This is a reference to the world's own slot, so the assignment below is what makes this
    // player the one others find.
    engine::Ref<SoundEffects>& kept = world().live<SoundEffects>();
    if (kept) {
        world().destroy(object());
        return;
    }
    kept = refAs<SoundEffects>();
    gameObject().keepAcrossLoads();
}

void SoundEffects::start() {
    // Only the kept player loads clips; a copy that removed itself does nothing.
    if (world().live<SoundEffects>().tryGet() != this) return;
    engine::Resources& resources = world().resources();
    achievementSound = resources.sound("achievement2");
    engine::AudioSource* output = gameObject().getComponent<engine::AudioSource>();
    audioSource = output != nullptr ? output->refAs<engine::AudioSource>()
                                    : engine::Ref<engine::AudioSource>{};
    clickSound = resources.sound("click_v1");
    wrongSound = resources.sound("wrong");
    correctSound = resources.sound("correct2");
    shuffleSound = resources.sound("shuffle2");
    wordMakingSound = resources.sound("playerWalk");
    extraWordSound = resources.sound("extra_word");
    hintSound = resources.sound("hint");
    levelCompleteSound = resources.sound("level_complete");
    coinTickSound = resources.sound("coin_tick");
    // Index k holds note k + 1: "swipe1" lands at 0 and "swipe7" at 6.
    for (std::size_t k = 0; k < swipeNotes.size(); ++k) swipeNotes.at(k) = resources.sound("swipe" + std::to_string(k + 1));
}

void SoundEffects::playEffect(engine::World& world, const std::string& source) {
    const SoundEffects* player = world.live<SoundEffects>().tryGet();
    if (player == nullptr) return;
    world.log().write("PlaySound");
    const platform::Store& store = world.store();
    const char* sfx = progress::keys::Sfx.name;
    // Only a stored "Off" silences effects; a missing key lets them play.
    if (store.hasKey(sfx) && store.getString(sfx) == progress::kOff) return;

    engine::AudioSource* output = player->audioSource.tryGet();
    if (output == nullptr) return;
    // All effects share this output, so a new one cuts off the last.
    output->stop();
    engine::SoundRef clip;
    // For swipes the digit picks the clip: "Swipe3" gives '3' - '1' = 2, while "Swipe0" and
    // "Swipe8" match nothing and leave the clip empty.
    if (source == "Click") clip = player->clickSound;
    else if (source == "Correct") clip = player->correctSound;
    else if (source == "Wrong") clip = player->wrongSound;
    else if (source == "Achievement") clip = player->achievementSound;
    else if (source == "Shuffle") clip = player->shuffleSound;
    else if (source == "WordMaking") clip = player->wordMakingSound;
    else if (source == "ExtraWord") clip = player->extraWordSound;
    else if (source == "Hint") clip = player->hintSound;
    else if (source == "LevelComplete") clip = player->levelCompleteSound;
    else if (source == "CoinTick") clip = player->coinTickSound;
    else if (source.size() == 6 && source.rfind("Swipe", 0) == 0 && source[5] >= '1' && source[5] < '1' + kSwipeNotes)
        clip = player->swipeNotes.at(static_cast<std::size_t>(source[5] - '1'));
    output->playOnce(clip);
}

void SoundEffects::playSwipeNote(engine::World& world, std::size_t position) {
    // Position 0 becomes 1 and 9 becomes 7, which keeps the name to the single digit playEffect
    // accepts.
    const std::size_t k = std::clamp<std::size_t>(position, 1, kSwipeNotes);
    playEffect(world, "Swipe" + std::to_string(k));
}
