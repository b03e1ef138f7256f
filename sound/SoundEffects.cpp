#include "sound/SoundEffects.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

engine::Ref<SoundEffects> SoundEffects::instance;
engine::SoundRef SoundEffects::achievementSound;
engine::SoundRef SoundEffects::clickSound;
engine::SoundRef SoundEffects::wrongSound;
engine::SoundRef SoundEffects::correctSound;
engine::SoundRef SoundEffects::shuffleSound;
engine::SoundRef SoundEffects::wordMakingSound;
engine::SoundRef SoundEffects::extraWordSound;
engine::SoundRef SoundEffects::hintSound;
engine::SoundRef SoundEffects::levelCompleteSound;
engine::SoundRef SoundEffects::coinTickSound;
std::array<engine::SoundRef, SoundEffects::kSwipeNotes> SoundEffects::swipeNotes;
engine::Ref<engine::AudioSource> SoundEffects::audioSource;

void SoundEffects::onCreated() {
    if (instance) {
        world().destroy(object());
        return;
    }
    instance = refAs<SoundEffects>();
    gameObject().keepAcrossLoads();
}

void SoundEffects::start() {
    // Only the kept player loads clips; a copy that removed itself does nothing.
    if (instance.tryGet() != this) return;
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
    for (std::size_t k = 0; k < swipeNotes.size(); ++k) swipeNotes.at(k) = resources.sound("swipe" + std::to_string(k + 1));
}

void SoundEffects::playEffect(const std::string& source) {
    SoundEffects* player = instance.tryGet();
    if (player == nullptr) return;
    engine::World& world = player->world();
    world.log().write("PlaySound");
    const platform::Store& store = world.store();
    const char* sfx = progress::keys::Sfx.name;
    if (store.hasKey(sfx) && store.getString(sfx) == progress::kOff) return;

    engine::AudioSource* output = audioSource.tryGet();
    if (output == nullptr) return;
    output->stop();
    engine::SoundRef clip;
    if (source == "Click") clip = clickSound;
    else if (source == "Correct") clip = correctSound;
    else if (source == "Wrong") clip = wrongSound;
    else if (source == "Achievement") clip = achievementSound;
    else if (source == "Shuffle") clip = shuffleSound;
    else if (source == "WordMaking") clip = wordMakingSound;
    else if (source == "ExtraWord") clip = extraWordSound;
    else if (source == "Hint") clip = hintSound;
    else if (source == "LevelComplete") clip = levelCompleteSound;
    else if (source == "CoinTick") clip = coinTickSound;
    else if (source.size() == 6 && source.rfind("Swipe", 0) == 0 && source[5] >= '1' && source[5] < '1' + kSwipeNotes)
        clip = swipeNotes.at(static_cast<std::size_t>(source[5] - '1'));
    output->playOnce(clip);
}

void SoundEffects::PlaySwipeNote(std::size_t position) {
    const std::size_t k = std::clamp<std::size_t>(position, 1, kSwipeNotes);
    playEffect("Swipe" + std::to_string(k));
}

void SoundEffects::reset() {
    instance = {};
    achievementSound = {};
    clickSound = {};
    wrongSound = {};
    correctSound = {};
    shuffleSound = {};
    wordMakingSound = {};
    extraWordSound = {};
    hintSound = {};
    levelCompleteSound = {};
    coinTickSound = {};
    swipeNotes = {};
    audioSource = {};
}
