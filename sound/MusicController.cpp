#include "sound/MusicController.h"

#include "engine/World.h"
#include "platform/AudioOutput.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"

void MusicController::onCreated() {
    engine::Ref<MusicController>& kept = world().live<MusicController>();
    if (kept) {
        // The kept sound object is already there: this copy goes, with its object, which
        // the effects player beside it asks for too (destroying twice does nothing).
        world().destroy(object());
        return;
    }
    kept = refAs<MusicController>();
    gameObject().keepAcrossLoads();
}

bool MusicController::live() const { return world().live<MusicController>().tryGet() == this; }

void MusicController::start() {
    if (!live()) return;
    musicClip = world().resources().sound("music");
    follow();
}

void MusicController::update() {
    if (live()) follow();
}

void MusicController::onDestroyed() {
    if (!live()) return;
    if (platform::AudioOutput* audio = world().services().audio; audio != nullptr && playing)
        audio->stopMusic();
    playing = false;
}

bool MusicController::musicWanted(const platform::Store& store) {
    const char* key = progress::keys::Music.name;
    return !(store.hasKey(key) && store.getString(key) == progress::kOff);
}

void MusicController::follow() {
    platform::AudioOutput* audio = world().services().audio;
    if (audio == nullptr || !musicClip) return;
    // A world without a store has no setting to say no: the music plays.
    const platform::Store* store = world().services().store;
    const bool wanted = store == nullptr || musicWanted(*store);
    // A track whose file came after it was told to play (the web build fetches the music
    // after the first frame) is told again, now with its file.
    if (wanted && playing && playingWithoutFile && !musicClip->file.empty()) {
        audio->playMusicLoop(musicClip->name, musicClip->file.string());
        playingWithoutFile = false;
        return;
    }
    if (wanted == playing) return;
    if (wanted) audio->playMusicLoop(musicClip->name, musicClip->file.string());
    else audio->stopMusic();
    playing = wanted;
    playingWithoutFile = wanted && musicClip->file.empty();
}
